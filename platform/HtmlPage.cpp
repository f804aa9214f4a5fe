/*
 * Turns an HTML page's bytes into a flat list of its elements in document order, the body's markup
 * and its forms, then rebuilds the request a browser would send when a form control is clicked.
 * parse picks a character set, decodes the bytes to UTF-8 and hands them to libxml2's recovering
 * HTML parser. It then walks the tree once, recording each element's attributes, outer markup and
 * enclosing form, plus the values a select or textarea would submit. submissionFor reads those
 * records back and encodes names and values in the page's own character set.
 */
#include "platform/HtmlPage.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>

#include <QRegularExpression>
#include <QStringDecoder>
#include <memory>

#include "platform/Cp932.h"

namespace platform {
namespace {

QString fromXml(const xmlChar* text) {
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

// Compared in lower case, so "Shift_JIS" from a header or from the guess in sniffCharset matches.
bool isShiftJis(const QString& charset) {
    static const QStringList names = {"shift_jis", "shift-jis", "sjis",       "x-sjis",
                                      "ms_kanji",  "cp932",     "windows-31j"};
    return names.contains(charset.toLower());
}

// The order is the header first, then a meta charset in the first 4096 bytes, then a guess. The
// meta search reads those bytes as Latin-1, which maps every byte, so any encoding can be
// searched. Bytes that are not valid UTF-8 are guessed to be Shift_JIS.
QString sniffCharset(const QByteArray& bytes, const QString& headerCharset) {
    if (!headerCharset.isEmpty()) return headerCharset;
    static const QRegularExpression meta(
        QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?([A-Za-z0-9_\\-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = meta.match(QString::fromLatin1(bytes.left(4096)));
    if (match.hasMatch()) return match.captured(1);
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(bytes);
    return utf8.hasError() ? QStringLiteral("Shift_JIS") : QStringLiteral("UTF-8");
}

// Shift_JIS aliases go to the CP932 converter; a name Qt does not know falls back to UTF-8.
QString decode(const QByteArray& bytes, const QString& charset) {
    if (isShiftJis(charset)) return fromCp932(bytes);
    if (auto encoding = QStringConverter::encodingForName(charset.toLatin1().constData())) {
        QStringDecoder decoder(*encoding);
        return decoder.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}

// Unreserved characters and "*" stay as they are, everything else is percent-encoded, then spaces
// become "+". For example, "a b&" gives "a%20b%26", then "a+b%26".
QByteArray encodeForForm(const QString& text, const QString& charset) {
    const QByteArray bytes = isShiftJis(charset) ? toCp932(text) : text.toUtf8();
    return bytes.toPercentEncoding("*-._").replace("%20", "+");
}

QString dump(xmlDocPtr doc, xmlNodePtr node) {
    std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), xmlBufferFree);
    htmlNodeDump(buffer.get(), doc, node);
    return fromXml(xmlBufferContent(buffer.get()));
}

// xmlNodeGetContent joins the text of all descendants, so markup inside the element is dropped.
QString textOf(xmlNodePtr node) {
    std::unique_ptr<xmlChar, decltype(xmlFree)> text(xmlNodeGetContent(node), xmlFree);
    return fromXml(text.get());
}

}  // namespace

HtmlPage HtmlPage::parse(const QByteArray& bytes, const QString& charset, const QUrl& url) {
    HtmlPage page;
    page.url_ = url;
    page.charset_ = sniffCharset(bytes, charset);
    // libxml receives UTF-8, and HTML_PARSE_IGNORE_ENC keeps a meta charset in the page from
    // making it decode the text a second time.
    const QByteArray utf8 = decode(bytes, page.charset_).toUtf8();

    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        htmlReadMemory(utf8.constData(), static_cast<int>(utf8.size()),
                       url.toString().toUtf8().constData(), "UTF-8",
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                           HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC),
        xmlFreeDoc);
    // Input libxml cannot parse at all gives a page with a url and charset but no elements or
    // forms.
    if (!doc) return page;

    // Depth-first walk in document order; `form` is the index of the enclosing form.
    auto walk = [&](auto&& self, xmlNodePtr node, int form) -> void {
        // Siblings are handled by this loop and children by recursion, so elements are appended in
        // document order.
        for (xmlNodePtr n = node; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE) continue;
            HtmlElement element;
            element.tag = fromXml(n->name).toLower();
            for (xmlAttrPtr a = n->properties; a; a = a->next) {
                std::unique_ptr<xmlChar, decltype(xmlFree)> value(
                    xmlNodeListGetString(doc.get(), a->children, 1), xmlFree);
                element.attributes.insert(fromXml(a->name).toLower(), fromXml(value.get()));
            }
            // Each body element overwrites the last, so the final one found is kept.
            if (element.tag == u"body") page.body_ = dump(doc.get(), n);
            int childForm = form;
            if (element.tag == u"form") {
                page.forms_.append(
                    Form{element.attribute("method"), element.attribute("action"), {}});
                childForm = static_cast<int>(page.forms_.size() - 1);
            }
            // A form element itself belongs to no form and is not one of its own controls; only
            // its descendants get its index.
            element.form = element.tag == u"form" ? -1 : form;
            element.outerHtml = dump(doc.get(), n);
            // index matches the position in elements_ and in selectedOptions_, because both lists
            // are appended together below.
            const int index = static_cast<int>(page.elements_.size());
            element.index = index;
            QList<QString> selected;
            if (element.tag == u"select") {
                QString first;
                for (xmlNodePtr o = n->children; o; o = o->next) {
                    if (o->type != XML_ELEMENT_NODE || fromXml(o->name).toLower() != u"option") {
                        continue;
                    }
                    std::unique_ptr<xmlChar, decltype(xmlFree)> v(xmlGetProp(o, BAD_CAST "value"),
                                                                  xmlFree);
                    // An option's value attribute wins; without one, its trimmed text is the
                    // value.
                    const QString value = v ? fromXml(v.get()) : textOf(o).trimmed();
                    if (first.isNull()) first = value;
                    if (xmlHasProp(o, BAD_CAST "selected")) selected.append(value);
                }
                // With options a, b and c and none selected, the select submits [a]. With b and c
                // selected, it submits [b, c].
                if (selected.isEmpty() && !first.isNull()) selected.append(first);
            } else if (element.tag == u"textarea") {
                selected.append(textOf(n));
            }
            page.elements_.append(std::move(element));
            page.selectedOptions_.append(selected);
            // A control is appended before its children are walked, so controls stay in document
            // order.
            if (form >= 0) page.forms_[form].controls.append(index);
            self(self, n->children, childForm);
        }
    };
    walk(walk, xmlDocGetRootElement(doc.get()), -1);
    return page;
}

QList<const HtmlElement*> HtmlPage::elementsByTag(const QString& tag) const {
    QList<const HtmlElement*> found;
    for (const HtmlElement& e : elements_) {
        if (e.tag == tag) found.append(&e);
    }
    return found;
}

std::optional<FormSubmission> HtmlPage::submissionFor(const HtmlElement& clicked) const {
    // The range check also refuses an element whose form index does not fit this page.
    if (clicked.form < 0 || clicked.form >= forms_.size()) return std::nullopt;
    const Form& form = forms_[clicked.form];
    QList<QByteArray> pairs;
    auto add = [&](const QString& name, const QString& value) {
        pairs.append(encodeForForm(name, charset_) + '=' + encodeForForm(value, charset_));
    };
    for (int index : form.controls) {
        const HtmlElement& e = elements_[index];
        const QString name = e.attribute("name");
        // Controls without a name, or marked disabled, send nothing.
        if (name.isEmpty() || e.hasAttribute("disabled")) continue;
        const QString type = e.attribute("type").toLower();
        if (e.tag == u"input") {
            if (type == u"submit" || type == u"image" || type == u"button" || type == u"reset") {
                // Buttons are compared by element index, so only the one clicked contributes its
                // value.
                if (e.index == clicked.index) add(name, e.attribute("value"));
            } else if (type == u"checkbox" || type == u"radio") {
                if (e.hasAttribute("checked")) {
                    // A checked box without a value attribute sends "on".
                    add(name,
                        e.hasAttribute("value") ? e.attribute("value") : QStringLiteral("on"));
                }
            } else if (type != u"file") {
                add(name, e.attribute("value"));
            }
        } else if (e.tag == u"button") {
            // A button without a type, or with type submit, sends its value when it is the one
            // clicked.
            if (e.index == clicked.index && type != u"reset" && type != u"button") {
                add(name, e.attribute("value"));
            }
        } else if (e.tag == u"select" || e.tag == u"textarea") {
            for (const QString& value : selectedOptions_[index]) add(name, value);
        }
    }

    FormSubmission submission;
    // Any method other than POST, in any letter case, becomes GET.
    submission.method = form.method.trimmed().toUpper() == u"POST" ? "POST" : "GET";
    // An empty action resolves to the page's own URL.
    submission.url = url_.resolved(QUrl(form.action.trimmed()));
    const QByteArray query = pairs.join('&');
    if (submission.method == "POST") {
        submission.body = query;
    } else {
        QUrl target = submission.url;
        // The query is already percent-encoded, so StrictMode takes it as it is; it replaces any
        // query the action carried.
        target.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
        submission.url = target;
    }
    return submission;
}

// For text "abc" and pattern "a*c": "a" matches and "*" is marked with t=1. "c" fails against "b",
// so the star takes "b" and the retry at t=2 matches "c". The result is true.
bool matchesPattern(QStringView text, QStringView pattern) {
    // Iterative wildcard match with backtracking to the last "*".
    qsizetype t = 0, p = 0, star = -1, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] != u'*' && pattern[p] == text[t]) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            mark = t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    // Stars left at the pattern's end match an empty run, so "ab" matches "ab**".
    return p == pattern.size();
}

}  // namespace platform
