// What the journal's writer asks of the disk to make a change lasting: after a file is renamed
// into place or removed, the folder holding it is synced, or a power cut may bring back the
// state before. The calls are recorded by file_calls_recorder, preloaded into this test.

#include "journal/journal_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

namespace {
// The calls recorded so far, one a line; empty without the recorder.
QByteArrayList recordedFileCalls() {
    using Recorded = char *(*)();
    const auto recorded =
        reinterpret_cast<Recorded>(::dlsym(RTLD_DEFAULT, "veltora_recorded_file_calls"));
    if (!recorded)
        return {};
    char *text = recorded();
    const QByteArrayList calls = QByteArray(text).split('\n');
    std::free(text);
    return calls;
}
} // namespace

class JournalWriterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(::dlsym(RTLD_DEFAULT, "veltora_recorded_file_calls"),
                 "run with file_calls_recorder preloaded");
    }

    void folderIsSyncedAfterEachChange_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("first save") << QStringList{"save"};
        QTest::newRow("save over the last") << QStringList{"save", "save"};
        QTest::newRow("drop") << QStringList{"save", "drop"};
    }
    void folderIsSyncedAfterEachChange() {
        QFETCH(QStringList, steps);
        QTemporaryDir scratch;
        const QString folder = QFileInfo(scratch.path()).canonicalFilePath();
        const QString path = folder + QStringLiteral("/attempt.json");
        JournalWriter writer;
        for (const QString &step : steps) {
            const qsizetype before = recordedFileCalls().size();
            if (step == u"save")
                writer.replace(path, [] { return QByteArray("{}"); });
            else
                writer.remove(path);
            writer.flush();

            const QByteArrayList calls = recordedFileCalls().mid(before - 1);
            // A save puts the new file in place by a rename, or by a link when there was none.
            const QByteArrayList changes =
                step == u"save" ? QByteArrayList{"rename ", "link "} : QByteArrayList{"unlink "};
            qsizetype changed = -1;
            for (const QByteArray &change : changes)
                changed = std::max(changed, calls.lastIndexOf(change + path.toUtf8()));
            QVERIFY2(changed >= 0, calls.join('\n').constData());
            QVERIFY2(calls.indexOf("fsync " + folder.toUtf8(), changed) > changed,
                     calls.join('\n').constData());
        }
    }
};

QTEST_GUILESS_MAIN(JournalWriterTest)
#include "journal_writer_test.moc"
