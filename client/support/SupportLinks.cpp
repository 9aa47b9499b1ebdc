/*
 * Builds the portal's addresses from one base address set by the build. newRequest() has subject()
 * and body() compose their texts from the problem and the diagnostics, then percent-encodes each
 * and joins them into the query. Lengths are counted in user-perceived characters, so shortening
 * does not split an accented letter.
 */
#include "client/support/SupportLinks.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <chrono>

namespace pindrel {

namespace {

constexpr int kSubjectLimit = 90;
constexpr int kSubjectKept = 87;

// The first `count` user-perceived characters of `text`, or nullopt when it has no more than `count`.
std::optional<QString> graphemePrefix(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    qsizetype cut = 0;
    // Stops one character past `count`, so a long text is not walked to its end. With a count of
    // 3, "abcd" gives "abc", while "abc" gives none.
    while (finder.toNextBoundary() != -1) {
        ++seen;
        if (seen == count)
            cut = finder.position();
        if (seen > count)
            return text.left(cut);
    }
    return std::nullopt;
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n': case u'\v': case u'\f': case u'\r': case 0x0085: case 0x2028: case 0x2029: return true;
    default: return false;
    }
}

QString trimmedProblem(const std::optional<std::string>& problem)
{
    return problem ? QString::fromStdString(*problem).trimmed() : QString();
}

// Trailing slashes are dropped first, so base paths "/a" and "/a/" both give "/a/help". The result
// comes back fully encoded because the callers parse it in strict mode.
QString withPath(QUrl url, const QString& path)
{
    QString base = url.path();
    while (base.endsWith(u'/'))
        base.chop(1);
    url.setPath(base + u'/' + path);
    return url.toString(QUrl::FullyEncoded);
}

QByteArray queryItem(const char* name, const std::string& value)
{
    // Every byte outside the unreserved set is encoded, "+" among them, so the portal never reads it as a space.
    return QByteArray(name) + '=' + QUrl::toPercentEncoding(QString::fromStdString(value));
}

} // namespace

QUrl SupportLinks::portal() { return QUrl(QStringLiteral(PINDREL_SUPPORT_PORTAL)); }

QUrl SupportLinks::help() { return QUrl(withPath(portal(), QStringLiteral("help")), QUrl::StrictMode); }

std::string SupportLinks::subject(const std::optional<std::string>& problem, const std::optional<std::string>& screen)
{
    const QString trimmed = trimmedProblem(problem);
    if (trimmed.isEmpty())
        return "Help with Pindrel";
    // The text is trimmed, so it starts with a non-empty line.
    qsizetype end = 0;
    while (end < trimmed.size() && !isLineBreak(trimmed.at(end)))
        ++end;
    QString line = trimmed.left(end);
    // A line of 90 characters stays whole; one of 91 becomes its first 87 and an ellipsis, 88 in
    // all. The second call can be dereferenced because kSubjectKept is below kSubjectLimit: a line
    // longer than 90 is also longer than 87.
    if (graphemePrefix(line, kSubjectLimit))
        line = *graphemePrefix(line, kSubjectKept) + QChar(0x2026);
    const std::string text = line.toStdString();
    // The screen comes on top of the limit, which counts the problem's line alone.
    return screen ? *screen + ": " + text : text;
}

std::string SupportLinks::body(const std::optional<std::string>& problem, const SupportDiagnostics& d)
{
    // The empty lines leave the user room to answer above the part the program adds.
    QStringList lines{QStringLiteral("What were you doing when this happened?"), QString(), QString(), QString(),
                      QStringLiteral("\u2014 Added by Pindrel. Change or remove anything you would rather not send. \u2014")};
    const QString trimmed = trimmedProblem(problem);
    if (!trimmed.isEmpty()) {
        if (const auto kept = graphemePrefix(trimmed, problemLimit))
            lines << QStringLiteral("Error: ") + *kept + QStringLiteral(" \u2026 (shortened)");
        else
            lines << QStringLiteral("Error: ") + trimmed;
    }
    if (d.screen)
        lines << QStringLiteral("Screen: ") + QString::fromStdString(*d.screen);
    // Both versions get a line even when they are unknown, while a missing screen or model is left
    // out.
    lines << QStringLiteral("Pindrel: ") + QString::fromStdString(d.appVersion.value_or("unknown"));
    lines << QStringLiteral("Engine: ") + QString::fromStdString(d.engineVersion.value_or("not answering"));
    lines << QStringLiteral("Linux: ") + QString::fromStdString(d.macOS);
    if (d.model)
        lines << QStringLiteral("Computer: ") + QString::fromStdString(*d.model);
    // Fractions of a second are cut off, not rounded: 5.9 s becomes 5 s.
    lines << QStringLiteral("When: ")
            + QString::fromStdString(formatTimestamp(std::chrono::floor<std::chrono::seconds>(d.at)));
    return lines.join(u'\n').toStdString();
}

QUrl SupportLinks::newRequest(const std::optional<std::string>& problem, const SupportDiagnostics& diagnostics)
{
    QUrl url(withPath(portal(), QStringLiteral("support/new")), QUrl::StrictMode);
    const QByteArray query = queryItem("subject", subject(problem, diagnostics.screen)) + '&'
        + queryItem("body", body(problem, diagnostics)) + '&' + queryItem("from", "app");
    // The query is plain ASCII after the percent-encoding, so Latin-1 loses nothing, and strict
    // mode takes the codes as they are.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

} // namespace pindrel
