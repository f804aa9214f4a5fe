// Any page a unit (or something pretending to be one) serves: parsing it and submitting any of
// its controls never crashes, and a submission is a GET or a POST.
#include <QUrl>
#include <cstdlib>

#include "platform/HtmlPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString charsets[] = {"", "utf-8", "Shift_JIS", "x-bogus"};
    const QString charset = size == 0 ? QString() : charsets[data[0] % 4];
    const QByteArray bytes(reinterpret_cast<const char*>(data) + (size ? 1 : 0),
                           qsizetype(size ? size - 1 : 0));
    const platform::HtmlPage page =
        platform::HtmlPage::parse(bytes, charset, QUrl("http://127.0.0.2/maint/mainte.htm"));
    for (const platform::HtmlElement& element : page.elements()) {
        const auto submission = page.submissionFor(element);
        if (submission && submission->method != "GET" && submission->method != "POST") std::abort();
    }
    return 0;
}
