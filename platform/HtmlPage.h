#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace platform {

struct HtmlElement {
    QString tag;                         // lower-case
    QHash<QString, QString> attributes;  // names lower-case, values as written
    QString outerHtml;
    int form = -1;   // index of the enclosing form, -1 outside any form
    int index = -1;  // position in the page's elements

    QString attribute(const QString& name) const { return attributes.value(name); }
    bool hasAttribute(const QString& name) const { return attributes.contains(name); }
};

// What submitting a form sends, as a browser would.
struct FormSubmission {
    QByteArray method;  // "GET" or "POST"
    QUrl url;
    QByteArray body;  // application/x-www-form-urlencoded, in the page's character set
};

// A parsed page: its elements in document order, the body's markup and its forms.
class HtmlPage {
  public:
    // charset: from the Content-Type header, may be empty (then the page's meta tag, then a
    // guess between UTF-8 and Shift_JIS).
    static HtmlPage parse(const QByteArray& bytes, const QString& charset, const QUrl& url);

    const QUrl& url() const { return url_; }
    const QString& charset() const { return charset_; }
    const QString& bodyOuterHtml() const { return body_; }
    const QList<HtmlElement>& elements() const { return elements_; }
    QList<const HtmlElement*> elementsByTag(const QString& tag) const;

    // nullopt when the element belongs to no form.
    std::optional<FormSubmission> submissionFor(const HtmlElement& clicked) const;

  private:
    struct Form {
        QString method;
        QString action;
        QList<int> controls;  // element indices, document order
    };

    QUrl url_;
    QString charset_;
    QString body_;
    QList<HtmlElement> elements_;
    QList<Form> forms_;
    QList<QList<QString>> selectedOptions_;  // per element index of a select, else empty
};

// "*" stands for any run of characters; everything else for itself; the whole text must fit.
bool matchesPattern(QStringView text, QStringView pattern);

}  // namespace platform
