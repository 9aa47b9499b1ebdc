/*
 * Keeps the draft of one expression and joins it to an evaluator, whose outcome it translates into
 * the enums and texts QML shows. Opening needs both the properties set by QML and an evaluator, so
 * either the completion or the arrival of the engine can start it. Draft changes go through
 * setDraft() and then on to the evaluator, whose signals are forwarded as outcomeChanged. The
 * preview getters store nothing and work out their answer from the evaluator on each read.
 */
#include "features/expressions/editor/ExpressionEditorModel.h"

#include "client/core/EngineHandle.h"
#include "features/expressions/text/ExpressionText.h"

#include <QVariantMap>

namespace pindrel {

ExpressionEditorModel::ExpressionEditorModel(QObject* parent) : ScreenModel(parent) {}

ExpressionEditorModel::~ExpressionEditorModel() = default;

void ExpressionEditorModel::setClient(DaemonClient client, std::shared_ptr<AlarmClock> clock)
{
    // clientReplaced() passes clock_ to the evaluator it builds, so the clock is stored before the
    // base class gets the client.
    clock_ = std::move(clock);
    ScreenModel::setClient(std::move(client));
}

void ExpressionEditorModel::engineReplaced()
{
    // A later engine must not open the editor again, as that would overwrite the user's draft with
    // the original expression. Before completion the properties may not be set yet.
    if (completed_ && !opened_)
        open();
}

void ExpressionEditorModel::clientReplaced()
{
    // Replacing the evaluator also drops its stored outcome, so a draft that is not blank cannot
    // be saved until it has been evaluated again.
    evaluator_ = std::make_unique<ExpressionEvaluator>(*client(), clock_);
    for (auto signal : {&ExpressionEvaluator::resultChanged, &ExpressionEvaluator::runningChanged,
                        &ExpressionEvaluator::pendingChanged, &ExpressionEvaluator::transportErrorChanged})
        connect(evaluator_.get(), signal, this, &ExpressionEditorModel::outcomeChanged);
    // The new evaluator has emitted nothing yet, but the getters already read from it, so bindings
    // have to be told.
    emit outcomeChanged();
}

void ExpressionEditorModel::componentComplete()
{
    // Recorded even without an evaluator, so that engineReplaced() can open the editor later.
    completed_ = true;
    if (evaluator_)
        open();
}

void ExpressionEditorModel::open()
{
    opened_ = true;
    setDraft(expression_);
    // Runs whatever setDraft() returned: a draft that already equals the expression, such as two
    // empty texts, still needs its first evaluation.
    evaluateNow();
}

void ExpressionEditorModel::edit(const QString& text)
{
    // setDraft() is called first, so the text is kept even without an evaluator. Unchanged text
    // returns here and does not restart a debounce under way.
    if (!setDraft(text) || !evaluator_)
        return;
    evaluator_->evaluate(request(), kTypingDebounce);
}

void ExpressionEditorModel::applySuggestion(int index)
{
    // Rebuilt from the same column and engine as the labels and snippets QML reads, so an index
    // into those lists names the same chip here.
    const auto all = suggestions(column_.toStdString(), familyOf(sourceEngine_.toStdString()));
    if (index < 0 || index >= static_cast<int>(all.size()))
        return;
    setDraft(all[static_cast<std::size_t>(index)].snippet);
    evaluateNow();
}

void ExpressionEditorModel::clear()
{
    setDraft({});
    evaluateNow();
}

void ExpressionEditorModel::save()
{
    // Checked here as well because QML can call save() at any moment. Only the emitted text is
    // trimmed; draft_ keeps its white space.
    if (canSave())
        emit saved(savedExpression(draft_));
}

void ExpressionEditorModel::cancel() { emit cancelled(); }

bool ExpressionEditorModel::setDraft(const QString& text)
{
    if (draft_ == text)
        return false;
    draft_ = text;
    emit draftChanged();
    // Save and the border read the draft too.
    emit outcomeChanged();
    return true;
}

void ExpressionEditorModel::evaluateNow()
{
    if (evaluator_)
        evaluator_->evaluateNow(request());
}

ExpressionRequest ExpressionEditorModel::request() const
{
    // The order must follow the members of ExpressionRequest: these are all texts, so a swapped
    // pair would still compile. canSave() compares a fresh request with the answered one, not just
    // the two drafts.
    return {connectionId_.toStdString(), database_.toStdString(), table_.toStdString(), draft_.toStdString(),
            filter_.toStdString()};
}

QString ExpressionEditorModel::subtitle() const
{
    return expressiontext::expressionSubtitle(table_, column_, sourceType_, targetType_);
}

QStringList ExpressionEditorModel::suggestionLabels() const
{
    QStringList out;
    for (const auto& s : suggestions(column_.toStdString(), familyOf(sourceEngine_.toStdString())))
        out << s.label;
    return out;
}

QStringList ExpressionEditorModel::suggestionSnippets() const
{
    QStringList out;
    for (const auto& s : suggestions(column_.toStdString(), familyOf(sourceEngine_.toStdString())))
        out << s.snippet;
    return out;
}

void ExpressionEditorModel::setShowSample(bool on)
{
    if (showSample_ == on)
        return;
    showSample_ = on;
    emit showSampleChanged();
}

bool ExpressionEditorModel::transportFailed() const { return evaluator_ && evaluator_->hasTransportError(); }

bool ExpressionEditorModel::running() const { return evaluator_ && evaluator_->running(); }

namespace {
// A named constant lets both arms of the conditionals below be const lvalues, so the evaluator's
// result is passed by reference and not copied.
const std::optional<ExpressionResult> noResult;
} // namespace

ExpressionEditorModel::Tone ExpressionEditorModel::borderTone() const
{
    // The pindrel:: prefix picks the free rule function; the bare name would find this member.
    switch (pindrel::borderTone(draft_, evaluator_ ? evaluator_->result() : noResult, transportFailed())) {
    case BorderTone::neutral:
        return Tone::Neutral;
    case BorderTone::ok:
        return Tone::Ok;
    case BorderTone::danger:
        break;
    }
    return Tone::Danger;
}

ExpressionEditorModel::Line ExpressionEditorModel::resultLine() const
{
    switch (pindrel::resultLine(evaluator_ ? evaluator_->result() : noResult, transportFailed())) {
    case ResultLine::failure:
        return Line::Failure;
    case ResultLine::nothing:
        return Line::Nothing;
    case ResultLine::refused:
        return Line::Refused;
    case ResultLine::value:
        return Line::Result;
    case ResultLine::noRows:
        break;
    }
    return Line::NoRows;
}

QString ExpressionEditorModel::message() const
{
    // Failure implies an evaluator, and Refused implies a stored result with an error, so the
    // dereferences below rest on resultLine().
    switch (resultLine()) {
    case Line::Failure:
        return evaluator_->transportError();
    case Line::Refused:
        return QString::fromStdString(*evaluator_->result()->error);
    case Line::NoRows:
        return expressiontext::noRows();
    case Line::Nothing:
    case Line::Result:
        break;
    }
    return {};
}

namespace {

ExpressionEditorModel::Shown styleOf(const std::optional<std::string>& value)
{
    switch (valueStyle(value)) {
    case ValueStyle::null:
        return ExpressionEditorModel::Shown::Null;
    case ValueStyle::empty:
        return ExpressionEditorModel::Shown::Empty;
    case ValueStyle::text:
        break;
    }
    return ExpressionEditorModel::Shown::Text;
}

} // namespace

QString ExpressionEditorModel::valueText() const
{
    // The dash stands for no outcome yet. Failures, refusals and missing rows leave the value
    // empty, since message() words those.
    if (resultLine() == Line::Nothing)
        return QStringLiteral("—");
    if (resultLine() != Line::Result)
        return {};
    return pindrel::valueText(evaluator_->result()->result);
}

ExpressionEditorModel::Shown ExpressionEditorModel::valueStyle() const
{
    if (resultLine() != Line::Result)
        return Shown::Text;
    return styleOf(evaluator_->result()->result);
}

bool ExpressionEditorModel::showsNullPill() const
{
    return resultLine() == Line::Result && evaluator_->result()->isNull();
}

QVariantList ExpressionEditorModel::sample() const
{
    QVariantList out;
    if (!evaluator_ || !evaluator_->result() || !evaluator_->result()->sample)
        return out;
    // Follows the same rules as the main value: a NULL column reads "NULL" with style Null, an
    // empty one reads '' with style Empty.
    for (const SampleValue& v : *evaluator_->result()->sample)
        out << QVariantMap{{QStringLiteral("column"), QString::fromStdString(v.column)},
                           {QStringLiteral("text"), pindrel::valueText(v.value)},
                           {QStringLiteral("style"), static_cast<int>(styleOf(v.value))}};
    return out;
}

bool ExpressionEditorModel::canSave() const
{
    // With no evaluator there is no answer to check, so only a draft that trims to nothing may be
    // saved, as in the full rule.
    if (!evaluator_)
        return savedExpression(draft_).isEmpty();
    // The temporary state holds references into the evaluator and is used only during this call.
    return pindrel::canSave(request(), {evaluator_->result(), evaluator_->answered(), evaluator_->pending(),
                                        evaluator_->hasTransportError()});
}

} // namespace pindrel
