/*
 * Holds the state of both ends in public fields and answers the queries of EndpointChoosing
 * straight from them. An operation is logged first, then applied to its field, then announced with
 * endpointsChanged. Writing a field directly announces nothing, so a test must call changed()
 * afterwards for a listener to notice. Ids and names are not looked up, and the lock is reported
 * but not enforced.
 */
#pragma once
// An adopter that records every operation the picker calls and applies it without any rule of its own,
// so the picker's own rules show.

#include "features/endpoints/choosing/EndpointChoosing.h"

namespace pindrel::test {

class RecordingChooser : public EndpointChoosing {
public:
    std::vector<DaemonConnection> list;
    QString sourceID, targetID, sourceDatabase, targetDatabase, newTarget;
    QStringList sourceNames, targetNames;
    bool mayCreate = false;
    bool locked = false;
    // In call order, as operation, colon and unaltered value, such as "chooseTarget:c-replica"; a
    // swap is logged as plain "swapEnds".
    QStringList calls;

    void changed() { emit endpointsChanged(); }

    const std::vector<DaemonConnection>& connections() const override { return list; }
    QString chosenSourceID() const override { return sourceID; }
    QString chosenTargetID() const override { return targetID; }
    QString chosenSourceDatabase() const override { return sourceDatabase; }
    QString chosenTargetDatabase() const override { return targetDatabase; }
    QStringList sourceDatabases() const override { return sourceNames; }
    QStringList targetDatabases() const override { return targetNames; }
    bool mayCreateTargetDatabase() const override { return mayCreate; }
    QString newTargetDatabase() const override { return newTarget; }
    bool endpointsLocked() const override { return locked; }

    void chooseSource(const QString& id) override { record("chooseSource", id, sourceID); }
    void chooseTarget(const QString& id) override { record("chooseTarget", id, targetID); }
    void chooseSourceDatabase(const QString& name) override { record("chooseSourceDatabase", name, sourceDatabase); }
    void chooseTargetDatabase(const QString& name) override { record("chooseTargetDatabase", name, targetDatabase); }
    void nameNewTargetDatabase(const QString& text) override { record("nameNewTargetDatabase", text, newTarget); }
    void swapEnds() override
    {
        calls << QStringLiteral("swapEnds");
        // Only the ids and chosen databases trade places. The lists of names stay as the test set
        // them.
        std::swap(sourceID, targetID);
        std::swap(sourceDatabase, targetDatabase);
        changed();
    }

private:
    // The field is passed by reference and set before the signal, so a listener that reads back at
    // once gets the new value.
    void record(const char* operation, const QString& value, QString& field)
    {
        calls << QString::fromLatin1(operation) + u':' + value;
        field = value;
        changed();
    }
};

} // namespace pindrel::test
