/*
 * Holds the wording of the mapping editor's screens in one QML singleton, so a view binds to a
 * name instead of carrying its own string. Fixed texts are constant properties backed by static
 * getters, while texts that contain a table or column name are invokable methods that append the
 * name to a prefix. Nothing here keeps state, and no call depends on an earlier one. No text
 * passes through tr(), so the wording is the same in every locale. Texts that depend on a count, a
 * flag or a plan's state come from the mappingtext functions instead.
 */
#pragma once
// The mapping editor's fixed texts and the few built around a name, as QML reaches them (`MappingWords.save`).

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

// A new fixed text needs two entries: a Q_PROPERTY line and a getter with the same name as its
// READ. Without the getter the generated meta-object code does not compile, and without the
// property QML cannot reach the text, since a plain static method is not exposed to it. CONSTANT
// tells QML that the value never changes, so a binding does not watch it; a text that varies while
// the program runs must not be added this way. The class must stay default constructible, because
// the QML engine creates the singleton itself.
class MappingWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString pageSubtitle READ pageSubtitle CONSTANT)
    Q_PROPERTY(QString allPlans READ allPlans CONSTANT)
    Q_PROPERTY(QString checkSchemas READ checkSchemas CONSTANT)
    Q_PROPERTY(QString compareDDL READ compareDDL CONSTANT)
    Q_PROPERTY(QString chooseEndsTitle READ chooseEndsTitle CONSTANT)
    Q_PROPERTY(QString chooseEndsMessage READ chooseEndsMessage CONSTANT)
    Q_PROPERTY(QString readSchemas READ readSchemas CONSTANT)
    Q_PROPERTY(QString readingSchemas READ readingSchemas CONSTANT)
    Q_PROPERTY(QString checkConfirmTitle READ checkConfirmTitle CONSTANT)
    Q_PROPERTY(QString checkConfirmMessage READ checkConfirmMessage CONSTANT)
    Q_PROPERTY(QString working READ working CONSTANT)
    Q_PROPERTY(QString bulkSelection READ bulkSelection CONSTANT)
    Q_PROPERTY(QString selectAllShown READ selectAllShown CONSTANT)
    Q_PROPERTY(QString deselectAllShown READ deselectAllShown CONSTANT)
    Q_PROPERTY(QString numberTitle READ numberTitle CONSTANT)
    Q_PROPERTY(QString sourceColumnTitle READ sourceColumnTitle CONSTANT)
    Q_PROPERTY(QString targetColumnTitle READ targetColumnTitle CONSTANT)
    Q_PROPERTY(QString keyTitle READ keyTitle CONSTANT)
    Q_PROPERTY(QString castTitle READ castTitle CONSTANT)
    Q_PROPERTY(QString expressionTitle READ expressionTitle CONSTANT)
    Q_PROPERTY(QString sourceTableTitle READ sourceTableTitle CONSTANT)
    Q_PROPERTY(QString targetTableTitle READ targetTableTitle CONSTANT)
    Q_PROPERTY(QString colsTitle READ colsTitle CONSTANT)
    Q_PROPERTY(QString rowsTitle READ rowsTitle CONSTANT)
    Q_PROPERTY(QString filterTitle READ filterTitle CONSTANT)
    Q_PROPERTY(QString statusTitle READ statusTitle CONSTANT)
    Q_PROPERTY(QString selectATable READ selectATable CONSTANT)
    Q_PROPERTY(QString resetColumns READ resetColumns CONSTANT)
    Q_PROPERTY(QString resetColumnsHelp READ resetColumnsHelp CONSTANT)
    Q_PROPERTY(QString editFilter READ editFilter CONSTANT)
    Q_PROPERTY(QString addFilter READ addFilter CONSTANT)
    Q_PROPERTY(QString keyHelp READ keyHelp CONSTANT)
    Q_PROPERTY(QString addExpression READ addExpression CONSTANT)
    Q_PROPERTY(QString resetColumnsConfirmTitle READ resetColumnsConfirmTitle CONSTANT)
    Q_PROPERTY(QString chooseSourceFirst READ chooseSourceFirst CONSTANT)
    Q_PROPERTY(QString updatePlan READ updatePlan CONSTANT)
    Q_PROPERTY(QString updating READ updating CONSTANT)
    Q_PROPERTY(QString crossingEngines READ crossingEngines CONSTANT)
    Q_PROPERTY(QString crossingEnginesSubtitle READ crossingEnginesSubtitle CONSTANT)
    Q_PROPERTY(QString filterHelp READ filterHelp CONSTANT)
    Q_PROPERTY(QString filterPrompt READ filterPrompt CONSTANT)
    Q_PROPERTY(QString apply READ apply CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString saveThisPlan READ saveThisPlan CONSTANT)
    Q_PROPERTY(QString planName READ planName CONSTANT)
    Q_PROPERTY(QString planNamePrompt READ planNamePrompt CONSTANT)
    Q_PROPERTY(QString saveNote READ saveNote CONSTANT)
    Q_PROPERTY(QString save READ save CONSTANT)
    Q_PROPERTY(QString saving READ saving CONSTANT)
    Q_PROPERTY(QString compareDDLHelp READ compareDDLHelp CONSTANT)
    Q_PROPERTY(QString sourceDDL READ sourceDDL CONSTANT)
    Q_PROPERTY(QString sourceDDLHelp READ sourceDDLHelp CONSTANT)
    Q_PROPERTY(QString targetDDL READ targetDDL CONSTANT)
    Q_PROPERTY(QString targetDDLHelp READ targetDDLHelp CONSTANT)
    Q_PROPERTY(QString rediscover READ rediscover CONSTANT)
    Q_PROPERTY(QString tableMappings READ tableMappings CONSTANT)
    Q_PROPERTY(QString selectedLabel READ selectedLabel CONSTANT)
    Q_PROPERTY(QString warningsLabel READ warningsLabel CONSTANT)
    Q_PROPERTY(QString errorsLabel READ errorsLabel CONSTANT)
    Q_PROPERTY(QString resetAll READ resetAll CONSTANT)
    Q_PROPERTY(QString resetAllHelp READ resetAllHelp CONSTANT)
    Q_PROPERTY(QString searchTablesPrompt READ searchTablesPrompt CONSTANT)
    Q_PROPERTY(QString searchTables READ searchTables CONSTANT)
    Q_PROPERTY(QString rereadHelp READ rereadHelp CONSTANT)
    Q_PROPERTY(QString resetAllConfirmTitle READ resetAllConfirmTitle CONSTANT)
    Q_PROPERTY(QString checkedWord READ checkedWord CONSTANT)
    Q_PROPERTY(QString uncheckedWord READ uncheckedWord CONSTANT)
    Q_PROPERTY(QString tableMappingsName READ tableMappingsName CONSTANT)
public:
    using QObject::QObject;

    // QStringLiteral lays the string out at compile time, so a getter returns it without
    // allocating. It accepts only a literal, which is why the texts with a name in them join two
    // strings.
    static QString pageSubtitle() { return QStringLiteral("A reusable, versioned plan that drives snapshot, CDC, comparison, and reconciliation."); }
    static QString allPlans() { return QStringLiteral("All Plans"); }
    // The same words as mappingtext::dropEditsAction(true), so the button and the confirmation's
    // action agree only while both are changed together.
    static QString checkSchemas() { return QStringLiteral("Check Schemas"); }
    // When this is pressed before both databases are chosen, the answer is the sentence from
    // mappingtext::compareNeedsDatabases.
    static QString compareDDL() { return QStringLiteral("Compare DDL"); }
    static QString chooseEndsTitle() { return QStringLiteral("Choose a source and a target"); }
    // The line break is part of the text: it puts the promise that nothing is copied yet on a line
    // of its own.
    static QString chooseEndsMessage() { return QStringLiteral("Pindrel reads both schemas from the servers and pairs them by name.\nNothing is copied until you say so."); }
    static QString readSchemas() { return QStringLiteral("Read Schemas"); }
    static QString readingSchemas() { return QStringLiteral("Reading both schemas\u2026"); }
    // Word for word the title that mappingtext::dropEditsTitle(true) returns. The two are separate
    // literals, so a new wording has to go into both.
    static QString checkConfirmTitle() { return QStringLiteral("Check the schemas and drop your edits?"); }
    // Also held as mappingtext::dropEditsMessage(true), split over two source lines there. Keep
    // the two equal, or the same question will read differently depending on where it is asked.
    static QString checkConfirmMessage() { return QStringLiteral("This plan has edits that are not saved. Checking the schemas shows the plan as it was saved, so those edits are lost. Save the changes first to keep them."); }
    static QString working() { return QStringLiteral("Working"); }
    static QString bulkSelection() { return QStringLiteral("Bulk selection"); }
    // "Shown" limits the promise to the rows on display, for example after a search. Keep that
    // word here and in the opposite label as long as hidden rows are left alone.
    static QString selectAllShown() { return QStringLiteral("Select all shown"); }
    static QString deselectAllShown() { return QStringLiteral("Deselect all shown"); }
    static QString numberTitle() { return QStringLiteral("#"); }
    // The grid headings are stored in capitals, so a view shows them as they are and needs no case
    // conversion of its own.
    static QString sourceColumnTitle() { return QStringLiteral("SOURCE COLUMN"); }
    static QString targetColumnTitle() { return QStringLiteral("TARGET COLUMN"); }
    static QString keyTitle() { return QStringLiteral("KEY"); }
    static QString castTitle() { return QStringLiteral("CAST"); }
    static QString expressionTitle() { return QStringLiteral("EXPRESSION"); }
    static QString sourceTableTitle() { return QStringLiteral("SOURCE TABLE"); }
    static QString targetTableTitle() { return QStringLiteral("TARGET TABLE"); }
    static QString colsTitle() { return QStringLiteral("COLS"); }
    // The tilde marks the numbers below it as approximate: they are the row estimates that
    // mappingtext::abbreviatedEstimate shortens, not exact counts.
    static QString rowsTitle() { return QStringLiteral("ROWS~"); }
    // The heading of the filter column. mappingtext::filterTitle has the same name but takes a
    // PairFilter and gives the title of a filter menu item.
    static QString filterTitle() { return QStringLiteral("FILTER"); }
    static QString statusTitle() { return QStringLiteral("STATUS"); }
    static QString selectATable() { return QStringLiteral("Select a table to map its columns"); }
    static QString resetColumns() { return QStringLiteral("Reset columns"); }
    static QString resetColumnsHelp() { return QStringLiteral("Pair this table's columns by name again, discarding its edits"); }
    static QString editFilter() { return QStringLiteral("Edit filter"); }
    static QString addFilter() { return QStringLiteral("Add filter"); }
    static QString keyHelp() { return QStringLiteral("Used to identify a row for comparison and reconciliation"); }
    static QString addExpression() { return QStringLiteral("add expression"); }
    // Fixed, because it says "this table". The message that goes with it names the table and is
    // built by mappingtext::resetColumnsMessage.
    static QString resetColumnsConfirmTitle() { return QStringLiteral("Pair this table's columns again?"); }
    static QString chooseSourceFirst() { return QStringLiteral("Choose a source database first."); }
    static QString updatePlan() { return QStringLiteral("Update Plan"); }
    static QString updating() { return QStringLiteral("Updating\u2026"); }
    static QString crossingEngines() { return QStringLiteral("Crossing engines"); }
    static QString crossingEnginesSubtitle() { return QStringLiteral("What happens to values that MySQL and PostgreSQL spell differently."); }
    // Explains filters in general. mappingtext::filterHelp is the other help, for one grid cell,
    // and depends on the filter that cell holds.
    static QString filterHelp() { return QStringLiteral("A WHERE clause applied when reading from the source. Rows it excludes are never copied, compared, or reconciled."); }
    // An example of what to type: the bare condition, without the word WHERE.
    static QString filterPrompt() { return QStringLiteral("deleted_at IS NULL"); }
    static QString apply() { return QStringLiteral("Apply"); }
    static QString cancel() { return QStringLiteral("Cancel"); }
    static QString saveThisPlan() { return QStringLiteral("Save this plan"); }
    static QString planName() { return QStringLiteral("Plan name"); }
    static QString planNamePrompt() { return QStringLiteral("Production to local"); }
    static QString saveNote() { return QStringLiteral("Saving records the mapping. It does not verify it \u2014 Pindrel re-reads both schemas straight afterwards and shows anything that no longer matches."); }
    static QString save() { return QStringLiteral("Save"); }
    static QString saving() { return QStringLiteral("Saving\u2026"); }
    static QString compareDDLHelp() { return QStringLiteral("Read CREATE TABLE from both sides and show what differs"); }
    // Shortened, as is its target twin; the help text after each one spells out which schema is
    // saved and in what form.
    static QString sourceDDL() { return QStringLiteral("Src DDL"); }
    static QString sourceDDLHelp() { return QStringLiteral("Save the source schema as a runnable SQL script"); }
    static QString targetDDL() { return QStringLiteral("Tgt DDL"); }
    static QString targetDDLHelp() { return QStringLiteral("Save the target schema as a runnable SQL script"); }
    // Its help is not a constant, since it depends on whether the mapping is a saved plan;
    // mappingtext::rediscoverHelp supplies it. The same word is the action returned by
    // mappingtext::dropEditsAction(false).
    static QString rediscover() { return QStringLiteral("Re-discover"); }
    // Differs from tableMappingsName only in its capital M. Merging the two would change one of
    // the texts users meet.
    static QString tableMappings() { return QStringLiteral("Table Mappings"); }
    static QString selectedLabel() { return QStringLiteral("Selected"); }
    static QString warningsLabel() { return QStringLiteral("Warnings"); }
    static QString errorsLabel() { return QStringLiteral("Errors"); }
    static QString resetAll() { return QStringLiteral("Reset all"); }
    static QString resetAllHelp() { return QStringLiteral("Read both schemas again and pair them from scratch"); }
    // The prompt ends in an ellipsis and searchTables does not; otherwise they are equal, so take
    // care which of the two a view binds.
    static QString searchTablesPrompt() { return QStringLiteral("Search tables\u2026"); }
    static QString searchTables() { return QStringLiteral("Search tables"); }
    static QString rereadHelp() { return QStringLiteral("Re-read this table from both servers"); }
    // Stays the same with or without manual edits. That difference is made in the message, by
    // mappingtext::resetAllMessage.
    static QString resetAllConfirmTitle() { return QStringLiteral("Pair both schemas from scratch?"); }
    static QString checkedWord() { return QStringLiteral("on"); }
    static QString uncheckedWord() { return QStringLiteral("off"); }
    static QString tableMappingsName() { return QStringLiteral("Table mappings"); }

    // These methods are invokable rather than properties because they need an argument; a QML
    // binding that calls one runs again when the argument it reads changes. The space at the end
    // of each prefix separates it from the name, so targetColumnOf("id") gives "Target column of
    // id". Names are appended unchanged, without quotes or shortening, and an empty one leaves
    // just the prefix.
    Q_INVOKABLE QString includeHelp(const QString& name) const { return QStringLiteral("Include ") + name; }
    Q_INVOKABLE QString targetColumnOf(const QString& column) const { return QStringLiteral("Target column of ") + column; }
    Q_INVOKABLE QString targetTableOf(const QString& table) const { return QStringLiteral("Target table of ") + table; }
    Q_INVOKABLE QString castOf(const QString& column) const { return QStringLiteral("Cast of ") + column; }
    Q_INVOKABLE QString expressionOf(const QString& column) const { return QStringLiteral("Expression of ") + column; }
    Q_INVOKABLE QString filterRowsIn(const QString& table) const { return QStringLiteral("Filter rows in ") + table; }
    Q_INVOKABLE QString columnMappingsOf(const QString& table) const { return QStringLiteral("Column mappings of ") + table; }
};

} // namespace pindrel
