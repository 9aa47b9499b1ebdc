#pragma once
// The expression editor's rules as plain functions: the snippets of the suggestion chips, the colour of the
// field's border, which result line the preview shows, how a value that may be NULL reads, and when Save is
// allowed.

#include "features/expressions/evaluator/ExpressionRequest.h"
#include "records/connections/EngineFamily.h"
#include "records/plans/ExpressionResult.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pindrel {

/// The family of a source engine given by its raw value ("mysql_8"); none for any other text.
std::optional<EngineFamily> familyOf(std::string_view engineRawValue);

/// `column` as an identifier of the family's dialect: backticks for the MySQL family, double quotes for
/// PostgreSQL, the quote doubled inside. An unknown family takes standard SQL's double quotes.
std::string quoteColumn(std::string_view column, std::optional<EngineFamily> family);

struct Suggestion {
    QString label;
    QString snippet;
};

/// The four chips, in order, with the column quoted for the source's dialect.
std::vector<Suggestion> suggestions(std::string_view column, std::optional<EngineFamily> family);

/// What Save hands over: the draft without white space and line breaks at either end.
QString savedExpression(const QString& draft);

enum class BorderTone { neutral, ok, danger };

/// The field's border: danger for a failed call or a refused expression, neutral for a draft blank of
/// spaces and tabs (line breaks count as text here), ok otherwise.
BorderTone borderTone(const QString& draft, const std::optional<ExpressionResult>& result, bool transportFailed);

enum class ResultLine { failure, nothing, refused, value, noRows };

/// Which line the preview shows for the stored outcome.
ResultLine resultLine(const std::optional<ExpressionResult>& result, bool transportFailed);

enum class ValueStyle { null, empty, text };

ValueStyle valueStyle(const std::optional<std::string>& value);
/// "NULL" for an absent value, "''" for the empty text, the text itself otherwise.
QString valueText(const std::optional<std::string>& value);

/// What the evaluator holds, as Save reads it.
struct EvaluationState {
    const std::optional<ExpressionResult>& result;
    const std::optional<ExpressionRequest>& answered;
    bool pending = false;
    bool transportFailed = false;
};

/// A blank draft may always be saved (it clears the expression); any other only once its own evaluation
/// has come back with `ok` and nothing is pending.
bool canSave(const ExpressionRequest& current, const EvaluationState& state);

} // namespace pindrel
