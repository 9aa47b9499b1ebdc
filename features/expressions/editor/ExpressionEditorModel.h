#pragma once
// The state behind the expression editor of one column pair: the draft, its live evaluation against a
// real source row, and what the preview and the buttons show. It changes nothing itself: Save hands the
// trimmed text to whoever opened the editor through `saved`, Cancel asks it to close through `cancelled`.

#include "client/core/DaemonClient.h"
#include "features/expressions/editor/ExpressionRules.h"
#include "features/expressions/evaluator/ExpressionEvaluator.h"
#include "features/runs/engine/ScreenModel.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

namespace pindrel {

class ExpressionEditorModel : public pindrel::ScreenModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString connectionId MEMBER connectionId_ NOTIFY inputsChanged)
    Q_PROPERTY(QString database MEMBER database_ NOTIFY inputsChanged)
    Q_PROPERTY(QString table MEMBER table_ NOTIFY inputsChanged)
    Q_PROPERTY(QString column MEMBER column_ NOTIFY inputsChanged)
    Q_PROPERTY(QString sourceType MEMBER sourceType_ NOTIFY inputsChanged)
    Q_PROPERTY(QString targetType MEMBER targetType_ NOTIFY inputsChanged)
    /// The table pair's row filter, "" when none.
    Q_PROPERTY(QString filter MEMBER filter_ NOTIFY inputsChanged)
    /// The source connection's engine as its raw value ("mysql_8", "postgres_16"); decides the quoting.
    Q_PROPERTY(QString sourceEngine MEMBER sourceEngine_ NOTIFY inputsChanged)
    /// The column pair's expression when the editor opens, "" when it has none.
    Q_PROPERTY(QString expression MEMBER expression_ NOTIFY inputsChanged)

    Q_PROPERTY(QString subtitle READ subtitle NOTIFY inputsChanged)
    Q_PROPERTY(QStringList suggestionLabels READ suggestionLabels NOTIFY inputsChanged)
    Q_PROPERTY(QStringList suggestionSnippets READ suggestionSnippets NOTIFY inputsChanged)
    Q_PROPERTY(QString draft READ draft NOTIFY draftChanged)
    Q_PROPERTY(bool showSample READ showSample WRITE setShowSample NOTIFY showSampleChanged)

    Q_PROPERTY(bool running READ running NOTIFY outcomeChanged)
    Q_PROPERTY(Tone borderTone READ borderTone NOTIFY outcomeChanged)
    Q_PROPERTY(Line resultLine READ resultLine NOTIFY outcomeChanged)
    /// The text of a failure or refusal callout.
    Q_PROPERTY(QString message READ message NOTIFY outcomeChanged)
    Q_PROPERTY(QString valueText READ valueText NOTIFY outcomeChanged)
    Q_PROPERTY(Shown valueStyle READ valueStyle NOTIFY outcomeChanged)
    /// The expression evaluated to SQL NULL: the preview adds its "NULL" pill.
    Q_PROPERTY(bool showsNullPill READ showsNullPill NOTIFY outcomeChanged)
    /// The tried row, one map per column: "column", "text" and "style" (a Shown).
    Q_PROPERTY(QVariantList sample READ sample NOTIFY outcomeChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY outcomeChanged)

public:
    enum class Tone { Neutral, Ok, Danger };
    Q_ENUM(Tone)
    enum class Line { Failure, Nothing, Refused, Result, NoRows };
    Q_ENUM(Line)
    enum class Shown { Null, Empty, Text };
    Q_ENUM(Shown)

    static constexpr std::chrono::milliseconds kTypingDebounce{400};

    explicit ExpressionEditorModel(QObject* parent = nullptr);
    ~ExpressionEditorModel() override;

    using ScreenModel::setClient;
    /// For tests: evaluate through `client`, waiting on `clock`.
    void setClient(DaemonClient client, std::shared_ptr<AlarmClock> clock);
    ExpressionEvaluator* evaluator() const { return evaluator_.get(); }

    /// Starts the editor: the draft becomes `expression` and is evaluated at once, blank or not. Done by
    /// itself once QML has built the model with its engine.
    Q_INVOKABLE void open();
    /// Typing: the draft changes and is evaluated once typing pauses.
    Q_INVOKABLE void edit(const QString& text);
    /// A chip: its snippet replaces the whole draft, evaluated at once.
    Q_INVOKABLE void applySuggestion(int index);
    /// Clear: the draft empties and is evaluated at once. Nothing is saved.
    Q_INVOKABLE void clear();
    /// Hands the trimmed draft over when Save is allowed.
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();

    QString subtitle() const;
    QStringList suggestionLabels() const;
    QStringList suggestionSnippets() const;
    QString draft() const { return draft_; }
    bool showSample() const { return showSample_; }
    void setShowSample(bool on);

    bool running() const;
    Tone borderTone() const;
    Line resultLine() const;
    QString message() const;
    QString valueText() const;
    Shown valueStyle() const;
    bool showsNullPill() const;
    QVariantList sample() const;
    bool canSave() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void inputsChanged();
    void draftChanged();
    void showSampleChanged();
    /// Anything the preview, the border or Save read changed.
    void outcomeChanged();
    void saved(const QString& text);
    void cancelled();

private:
    /// The editor evaluates through the client of the handle it was given.
    void clientReplaced() override;
    void engineReplaced() override;
    ExpressionRequest request() const;
    bool setDraft(const QString& text);
    void evaluateNow();
    bool transportFailed() const;

    /// The clock the evaluator debounces on; none for the boot clock.
    std::shared_ptr<AlarmClock> clock_;
    QString connectionId_, database_, table_, column_, sourceType_, targetType_, filter_, sourceEngine_, expression_;
    QString draft_;
    bool showSample_ = false;
    bool completed_ = false;
    bool opened_ = false;
    std::unique_ptr<ExpressionEvaluator> evaluator_;
};

} // namespace pindrel
