/*
 * Builds the texts of the table grid, its column rows and its pickers. The functions keep no state
 * and take what they need as arguments, so equal input gives equal text. Most pick between fixed
 * phrases; the ones with real rules are abbreviatedEstimate, which shortens row counts,
 * pairStatus, which ranks a pair's problems, and committedCast, which decides whether typed text
 * changes a cast.
 */
#include "features/mapping/text/GridText.h"

namespace pindrel::mappingtext {

QString abbreviatedEstimate(std::int64_t count)
{
    if (count == 0)
        return QStringLiteral("\u2014");
    if (count <= 999)
        return QString::number(count);
    // Integer division cuts rather than rounds: 1999 gives "1k" and 999'999 gives "999k", so the
    // thousands never reach "1000k". From 1'000'000 on one decimal is kept, as in "1.0M" or
    // "1.5M".
    if (count <= 999'999)
        return QString::number(count / 1000) + QLatin1Char('k');
    // QString::number ignores the locale, so the decimal point stays a point.
    return QString::number(static_cast<double>(count) / 1'000'000.0, 'f', 1) + QLatin1Char('M');
}

namespace {

QString counted(std::int64_t n, const char* noun)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(noun) + (n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

PairStatus pairStatus(const TablePair& pair)
{
    // The first case that holds wins: unpaired, then errors, then warnings, then OK. A pair with 2
    // errors and 3 warnings reads "2 errors" in the danger role, and the warnings go unmentioned.
    if (!pair.isPaired())
        return {QStringLiteral("Unpaired"), StatusRole::neutral, {}, {}};
    // Stands in when the pair has no warning list, so the loop below needs no test. It is a named
    // object because warnings is a reference and must not outlive what it refers to.
    const std::vector<MappingWarning> none;
    const auto& warnings = pair.warnings ? *pair.warnings : none;
    auto messages = [&](bool errorsOnly) {
        QStringList lines;
        for (const MappingWarning& w : warnings)
            if (!errorsOnly || w.severity == WarningSeverity::error)
                lines << QString::fromStdString(w.message);
        return lines.join(QLatin1Char('\n'));
    };
    // The message text here holds the errors alone, one per line, to agree with the count beside
    // it. The warning case below passes false and joins the messages whatever their severity.
    if (const auto errors = pair.errorCount(); errors >= 1)
        return {counted(errors, "error"), StatusRole::danger, QStringLiteral("xmark.octagon.fill"), messages(true)};
    if (const auto warns = pair.warnCount(); warns >= 1)
        return {counted(warns, "warning"), StatusRole::warn, QStringLiteral("exclamationmark.triangle.fill"), messages(false)};
    return {QStringLiteral("OK"), StatusRole::ok, QStringLiteral("checkmark.circle.fill"), {}};
}

QString tableCountText(std::int64_t count)
{
    return QString::number(count) + QStringLiteral(" tables");
}

QString resetAllMessage(bool hasManualEdits)
{
    return hasManualEdits
        ? QStringLiteral("Every table and column pairing goes back to what Pindrel would choose today, and the filters, "
                         "expressions and casts on this plan are discarded. Nothing on either server is changed.")
        : QStringLiteral("Every table and column pairing goes back to what Pindrel would choose today. Nothing on "
                         "either server is changed.");
}

QString resetColumnsMessage(const QString& table)
{
    return QStringLiteral("The columns of ") + table
        + QStringLiteral(" are paired by name again, and any keys, expressions and casts set on them are discarded. "
                         "Where the table itself points, and its filter, are left alone.");
}

QString castHelp(const QString& cast)
{
    return cast.isEmpty() ? QStringLiteral("Send this column as it is. Click to convert it on the way out.")
                          : QStringLiteral("Sent as ") + cast + QStringLiteral(". Click to change or clear it.");
}

// None means there is nothing to store, while an empty text is a real result that clears the cast.
// With the cast "bigint", the draft " bigint " gives none, "text" gives "text", and a draft of
// spaces gives the empty text.
std::optional<QString> committedCast(const QString& draft, const QString& cast)
{
    // Only spaces and tabs: a line break is kept, as typed.
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype from = 0;
    qsizetype to = draft.size();
    // The bound from < to matters for a draft of blanks alone: from stops at the end, the second
    // loop does not run and mid yields an empty text.
    while (from < to && blank(draft[from]))
        ++from;
    while (to > from && blank(draft[to - 1]))
        --to;
    QString trimmed = draft.mid(from, to - from);
    if (trimmed == cast)
        return std::nullopt;
    return trimmed;
}

QString warningText(const MappingWarning& warning)
{
    const QString message = QString::fromStdString(warning.message);
    // A column that is absent or empty adds no prefix, so the message does not start with a bare
    // colon.
    return warning.column && !warning.column->empty() ? QString::fromStdString(*warning.column) + QStringLiteral(": ") + message : message;
}

QString filterTitle(PairFilter filter)
{
    switch (filter) {
    case PairFilter::all: return QStringLiteral("All tables");
    case PairFilter::selected: return QStringLiteral("Selected");
    case PairFilter::problems: return QStringLiteral("Problems");
    case PairFilter::unpaired: return QStringLiteral("Unpaired");
    }
    // Reached for a value outside the enumerators. With no default label, compilers can warn when
    // a new filter lacks its title.
    return {};
}

QString filterHelp(const std::string& filter)
{
    return filter.empty() ? QStringLiteral("No filter") : QString::fromStdString(filter);
}

QString columnCount(std::size_t count) { return QString::number(count) + QStringLiteral(" cols"); }

QString notOnTarget() { return QStringLiteral("not on target"); }

QString noTargetTables(const std::optional<QString>& database)
{
    return database.value_or(QStringLiteral("The target")) + QStringLiteral(" holds no tables.");
}

QString targetColumnDetail(const std::string& targetType)
{
    // An empty type is read as the column having no counterpart on the target; castPlaceholder
    // treats the same value as "no cast".
    return targetType.empty() ? notOnTarget() : QString::fromStdString(targetType);
}

QString castPlaceholder(const std::string& targetType)
{
    return targetType.empty() ? QStringLiteral("no cast") : QString::fromStdString(targetType);
}

QString noTargetTableYet(const QString& table)
{
    return QStringLiteral("Choose a target table for ") + table + QStringLiteral(" first.");
}

QString noColumns(const std::string& targetTable)
{
    return QString::fromStdString(targetTable) + QStringLiteral(" has no columns.");
}

QString clearSelection() { return QStringLiteral("Clear selection"); }

QString usedBy(const QString& claimant) { return QStringLiteral("used by ") + claimant; }

} // namespace pindrel::mappingtext
