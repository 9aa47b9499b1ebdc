/*
 * Answers from the arguments alone, so the editor model can ask again whenever something changes.
 * The engine family decides the quoting, which in turn shapes the suggestion snippets. The outcome
 * functions rank what an evaluation brought back, with a failed call ahead of anything the result
 * says.
 */
#include "features/expressions/editor/ExpressionRules.h"

#include "features/expressions/text/ExpressionText.h"
#include "records/connections/DatabaseEngine.h"

namespace pindrel {

std::optional<EngineFamily> familyOf(std::string_view engineRawValue)
{
    if (const auto engine = json::fromText<DatabaseEngine>(engineRawValue))
        return family(*engine);
    return std::nullopt;
}

std::string quoteColumn(std::string_view column, std::optional<EngineFamily> family)
{
    // Any known family other than postgres gets backticks, so a family added to the enum would get
    // them too.
    const bool mysqlDialect = family && *family != EngineFamily::postgres;
    const char quote = mysqlDialect ? '`' : '"';
    std::string out(1, quote);
    for (const char c : column) {
        out += c;
        // Doubling keeps a quote inside the name from ending the identifier early: a`b becomes
        // `a``b` with backticks.
        if (c == quote)
            out += quote;
    }
    out += quote;
    return out;
}

std::vector<Suggestion> suggestions(std::string_view column, std::optional<EngineFamily> family)
{
    const QString c = QString::fromStdString(quoteColumn(column, family));
    const QStringList labels = expressiontext::suggestionLabels();
    // Labels are paired by position, so this order must match expressiontext::suggestionLabels(),
    // which has to supply at least four. For PostgreSQL and column name, the first snippet is
    // UPPER("name").
    return {
        {labels[0], QStringLiteral("UPPER(") + c + QStringLiteral(")")},
        {labels[1], QStringLiteral("COALESCE(") + c + QStringLiteral(", '')")},
        {labels[2], QStringLiteral("LEFT(") + c + QStringLiteral(", 60)")},
        {labels[3], QStringLiteral("CASE WHEN ") + c + QStringLiteral(" = 'A' THEN 1 ELSE 0 END")},
    };
}

QString savedExpression(const QString& draft) { return draft.trimmed(); }

namespace {

bool blankOfSpacesAndTabs(const QString& text)
{
    // Empty text counts as blank. A lone line break does not, although savedExpression() trims it
    // away.
    for (const QChar c : text)
        if (c != u' ' && c != u'\t')
            return false;
    return true;
}

} // namespace

BorderTone borderTone(const QString& draft, const std::optional<ExpressionResult>& result, bool transportFailed)
{
    // Tested before blankness, so a blank draft whose evaluation was refused still shows danger.
    if (transportFailed || (result && !result->ok))
        return BorderTone::danger;
    if (blankOfSpacesAndTabs(draft))
        return BorderTone::neutral;
    return BorderTone::ok;
}

ResultLine resultLine(const std::optional<ExpressionResult>& result, bool transportFailed)
{
    if (transportFailed)
        return ResultLine::failure;
    if (!result)
        return ResultLine::nothing;
    // Tested before rowFound, so a refusal is not reported as a missing row.
    if (result->error)
        return ResultLine::refused;
    if (result->rowFound)
        return ResultLine::value;
    return ResultLine::noRows;
}

ValueStyle valueStyle(const std::optional<std::string>& value)
{
    if (!value)
        return ValueStyle::null;
    return value->empty() ? ValueStyle::empty : ValueStyle::text;
}

QString valueText(const std::optional<std::string>& value)
{
    switch (valueStyle(value)) {
    case ValueStyle::null:
        return QStringLiteral("NULL");
    case ValueStyle::empty:
        return QStringLiteral("''");
    case ValueStyle::text:
        break;
    }
    return QString::fromStdString(*value);
}

bool canSave(const ExpressionRequest& current, const EvaluationState& state)
{
    // Comes before the pending check, so clearing an expression does not wait for the engine.
    if (savedExpression(QString::fromStdString(current.expression)).isEmpty())
        return true;
    // The answer must belong to the current request: after "a+1" is edited to "a+2", the stored
    // answer to "a+1" no longer allows Save.
    if (state.pending || state.answered != current || !state.result)
        return false;
    return state.result->ok && !state.transportFailed;
}

} // namespace pindrel
