// A model that changes several values in one step notifies each group of properties that reads
// differently, once, and leaves the others alone; the first step notifies every group.
#include "features/runs/engine/GroupNotifier.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel {
namespace {

class Dial : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY valueChanged)
    Q_PROPERTY(QString label READ label NOTIFY valueChanged)
    Q_PROPERTY(QString unit READ unit NOTIFY unitChanged)
    /// Of the value and the unit.
    Q_PROPERTY(QString reading READ reading NOTIFY readingChanged)
    /// Not watched: its owner notifies it itself.
    Q_PROPERTY(bool open READ open NOTIFY openChanged)

public:
    int value() const { return value_; }
    QString label() const { return QString::number(value_ / 10); }
    QString unit() const { return unit_; }
    QString reading() const { return label() + unit_; }
    bool open() const { return open_; }

    void set(int value, QString unit)
    {
        value_ = value;
        unit_ = std::move(unit);
        open_ = !open_;
        shown_.notify();
    }

signals:
    void valueChanged();
    void unitChanged();
    void readingChanged();
    void openChanged();

private:
    int value_ = 0;
    QString unit_;
    bool open_ = false;
    GroupNotifier shown_{this, {&Dial::valueChanged, &Dial::unitChanged, &Dial::readingChanged}};
};

TEST(GroupNotifier, OnlyTheGroupsThatReadDifferentlyNotifyEachOnceAndTheFirstStepNotifiesAll)
{
    Dial dial;
    QSignalSpy value(&dial, &Dial::valueChanged), unit(&dial, &Dial::unitChanged), reading(&dial, &Dial::readingChanged),
        open(&dial, &Dial::openChanged);
    const auto counts = [&] { return std::vector<qsizetype>{value.count(), unit.count(), reading.count(), open.count()}; };

    dial.set(0, "");
    EXPECT_EQ(counts(), (std::vector<qsizetype>{1, 1, 1, 0}));
    dial.set(0, "");
    EXPECT_EQ(counts(), (std::vector<qsizetype>{1, 1, 1, 0})) << "the same values notify nothing";
    dial.set(5, "");
    EXPECT_EQ(counts(), (std::vector<qsizetype>{2, 1, 1, 0})) << "a group notifies when any of its properties moved";
    dial.set(12, "");
    EXPECT_EQ(counts(), (std::vector<qsizetype>{3, 1, 2, 0})) << "value and label moved: one signal";
    dial.set(12, "%");
    EXPECT_EQ(counts(), (std::vector<qsizetype>{3, 2, 3, 0}));
}

TEST(GroupNotifier, ABindingThatReadsDuringTheSignalSeesTheNewValueAndIsNotNotifiedAgain)
{
    Dial dial;
    dial.set(0, "");
    QStringList read;
    int nested = 0;
    QObject::connect(&dial, &Dial::unitChanged, [&] {
        read << dial.reading();
        // A write-back of the same values from inside the signal notifies nothing more.
        if (nested++ == 0)
            dial.set(dial.value(), dial.unit());
    });
    dial.set(0, "%");
    EXPECT_EQ(read, QStringList{"0%"});
}

} // namespace
} // namespace pindrel

#include "GroupNotifierTest.moc"
