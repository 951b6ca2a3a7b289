/*
 * Checks the file guard that ReturnDocument uses to lock an open company file through a lock file
 * beside it; the lock file records a LockOwner with user, host, machine, process id and start
 * time. Two Copy objects in this one process stand for two running copies of the program, and a
 * LockHolderProcess stands for a separate process. A second open of a held file loads read-only,
 * and Save refuses the held name. A file changed on disk is overwritten only after a question, an
 * old lock from another machine is taken over only if the user agrees, and a damaged lock counts
 * as none. The lock follows the open file, batch mode shows nothing, and batch conversion skips a
 * target held elsewhere.
 */
#include "Fixtures.h"
#include "LockHolderProcess.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"
#include "core/document/BatchConversion.h"
#include "core/document/OpenDispatcher.h"
#include "core/document/ReturnDocument.h"
#include "core/files/FileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

// One copy of the program: its open return, its message boxes and its file dialogs.
struct Copy
{
    // Unlike the DocumentTest fixture, a Copy has no recent files or remembered directories.
    Copy() { doc.setFileChooser(&files); }
    ScriptedPrompter prompter;
    ScriptedFileChooser files;
    // Members are built in declaration order, so the prompter exists before the document that is
    // built from it.
    ReturnDocument doc{prompter};
};

LockOwner lockOn(const QString& file)
{
    // A missing or undecodable lock gives a default LockOwner, which compares unequal to any real
    // owner.
    return decodeLockOwner(readBytes(lockFilePath(file))).value_or(LockOwner{});
}

bool locked(const QString& file)
{
    // Only the lock file's presence counts here, not its content.
    return QFile::exists(lockFilePath(file));
}

// A copy of the program on another machine that took the lock `secondsAgo`.
LockOwner elsewhere(qint64 secondsAgo)
{
    // An owner on a different machine whose start time lies `secondsAgo` seconds before now, in
    // UTC.
    LockOwner o;
    o.user = QStringLiteral("mkeller");
    o.host = QStringLiteral("ws-front-desk");
    o.machine = QStringLiteral("not-this-machine");
    o.pid = 4242;
    o.since = QDateTime::currentDateTimeUtc().addSecs(-secondsAgo);
    return o;
}

// The text of the notice shown when a held file opens read-only.
QString inUse(const QString& path, const LockOwner& owner)
{
    return path + "\n\nis open by " + lockOwnerText(owner) +
           ".\n\nIt opens read-only: you can look at it and print it, and Save asks for a new name.";
}

class FileGuardTest : public ::testing::Test
{
protected:
    QString client(const QString& name, const QString& taxpayer = QStringLiteral("Acme Corp"))
    {
        Return r = filledReturn();
        r.frmPage1.txtName = taxpayer;
        const QString path = dir.filePath(name);
        writeBytes(path, currentFile(r));
        return path;
    }
    // The reader has locking off, so checking a file's content neither takes nor disturbs a lock.
    static QString nameIn(const QString& path)
    {
        Copy reader;
        reader.doc.fileGuard().setPolicy(LockPolicy::Off);
        reader.doc.openFile(path);
        return reader.doc.record().frmPage1.txtName;
    }

    QTemporaryDir dir;
    Copy a, b;
};

TEST_F(FileGuardTest, TheSecondCopyOpensReadOnlyAndItsSaveAsksForANewName)
{
    const QString file = client("ACME.D18");
    ASSERT_EQ(a.doc.openFile(file).status, OpenStatus::Loaded);
    EXPECT_TRUE(a.prompter.messages().isEmpty());
    EXPECT_EQ(a.doc.title(), title::unchanged(file));
    // Kept to build the expected texts and to check that this lock survives b's saves.
    const LockOwner first = lockOn(file);
    EXPECT_EQ(first.pid, QCoreApplication::applicationPid());

    ASSERT_EQ(b.doc.openFile(file).status, OpenStatus::Loaded);
    ASSERT_EQ(b.prompter.messages().size(), 1);
    EXPECT_EQ(b.prompter.messages()[0].text, inUse(file, first));
    EXPECT_EQ(b.prompter.messages()[0].title, "File In Use");
    EXPECT_EQ(b.doc.title(), "KORVA - 2018 using " + file + " (Unchanged) - READ-ONLY");
    // Read-only still loads the return's data.
    EXPECT_EQ(b.doc.record().frmPage1.txtName, "Acme Corp") << "read-only, but read";
    b.doc.record().frmPage1.txtName = "Changed by B";
    b.doc.MarkChanged();
    EXPECT_EQ(b.doc.title(), "KORVA - 2018 using " + file + " (Changed) - READ-ONLY");

    // The first copy saves as usual.
    a.doc.record().frmPage1.txtName = "Changed by A";
    a.doc.MarkChanged();
    ASSERT_TRUE(a.doc.Save());
    EXPECT_TRUE(a.prompter.messages().isEmpty());

    // The second copy's Save asks for a name; the held file itself is refused.
    b.prompter.clear();
    // b picks the held file itself in the save dialog, and the save is refused.
    b.files.choose(file);
    EXPECT_FALSE(b.doc.Save());
    EXPECT_EQ(b.files.saveDialogs, 1);
    ASSERT_EQ(b.prompter.messages().size(), 1);
    EXPECT_EQ(b.prompter.messages()[0].text,
              file + "\n\nis open by " + lockOwnerText(first) + ".\n\nYour return was not saved under this name.");
    // a's saved data is intact.
    EXPECT_EQ(nameIn(file), "Changed by A");
    EXPECT_TRUE(b.doc.state().Changed);

    const QString copy = dir.filePath("ACME-B.D18");
    b.files.choose(copy);
    // Saving under a free name makes b writable and locks the new file.
    ASSERT_TRUE(b.doc.Save());
    EXPECT_EQ(b.doc.title(), title::unchanged(copy));
    EXPECT_FALSE(b.doc.state().ReadOnly);
    EXPECT_EQ(nameIn(copy), "Changed by B");
    EXPECT_EQ(nameIn(file), "Changed by A");
    EXPECT_TRUE(locked(copy));
    EXPECT_EQ(lockOn(file), first);

    // Once the first copy closes the file, it opens writable again.
    ASSERT_TRUE(a.doc.Close());
    EXPECT_FALSE(locked(file));
    b.prompter.clear();
    ASSERT_EQ(b.doc.openFile(file).status, OpenStatus::Loaded);
    EXPECT_TRUE(b.prompter.messages().isEmpty());
    EXPECT_EQ(b.doc.title(), title::unchanged(file));
    // Opening another file released b's lock on the copy.
    EXPECT_FALSE(locked(copy)) << "opening another file released the copy";
}

TEST_F(FileGuardTest, AReadOnlyFileFreedMeanwhileIsNotOverwrittenUnasked)
{
    const QString file = client("ACME.D18");
    ASSERT_EQ(a.doc.openFile(file).status, OpenStatus::Loaded);
    ASSERT_EQ(b.doc.openFile(file).status, OpenStatus::Loaded);
    a.doc.record().frmPage1.txtName = "Changed by A";
    a.doc.MarkChanged();
    // a saves and closes, so the file is free but no longer what b read.
    ASSERT_TRUE(a.doc.Save());
    ASSERT_TRUE(a.doc.Close());

    b.prompter.clear();
    b.doc.MarkChanged();
    b.files.choose(file);
    // Cancel at the File Changed question saves nothing and takes no lock.
    b.prompter.answer(Answer::Cancel);
    EXPECT_FALSE(b.doc.Save());
    ASSERT_EQ(b.prompter.messages().size(), 1);
    EXPECT_EQ(b.prompter.messages()[0].title, "File Changed");
    EXPECT_EQ(nameIn(file), "Changed by A");
    EXPECT_FALSE(locked(file));

    b.files.choose(file);
    b.prompter.answer(Answer::Yes);
    ASSERT_TRUE(b.doc.Save());
    // Yes writes b's return, which still holds the name it loaded, over a's change.
    EXPECT_EQ(nameIn(file), "Acme Corp");
    EXPECT_FALSE(b.doc.state().ReadOnly);
    EXPECT_EQ(b.doc.title(), title::unchanged(file));
    EXPECT_EQ(lockOn(file).pid, QCoreApplication::applicationPid());
}

TEST_F(FileGuardTest, AKilledCopysLockIsTakenOverByTheNext)
{
    const QString file = client("ACME.D18");
    LockHolderProcess other;
    // start() returns "locked" once the other process holds the lock.
    ASSERT_EQ(other.start(file), "locked");
    ASSERT_EQ(a.doc.openFile(file).status, OpenStatus::Loaded);
    EXPECT_TRUE(a.doc.state().ReadOnly);
    ASSERT_EQ(a.prompter.messages().size(), 1);
    EXPECT_EQ(a.prompter.messages()[0].text, inUse(file, lockOn(file)));

    // After the holder process is killed, the next open takes the lock with no question.
    other.kill();
    a.prompter.clear();
    ASSERT_EQ(a.doc.openFile(file).status, OpenStatus::Loaded);
    EXPECT_TRUE(a.prompter.messages().isEmpty());
    EXPECT_FALSE(a.doc.state().ReadOnly);
    EXPECT_EQ(lockOn(file).pid, QCoreApplication::applicationPid());
}

TEST_F(FileGuardTest, AFileChangedBehindTheProgramsBackIsNotOverwrittenWithoutTheQuestion)
{
    struct Case
    {
        Answer answer;
        bool saved;
        QString inFile; // the taxpayer's name in the file afterwards
    };
    // Yes overwrites the file, No saves under another name and leaves the file alone, Cancel saves
    // nothing.
    const Case cases[] = {
        {Answer::Yes, true, "Ours"},
        {Answer::No, true, "Theirs"}, // ours went under another name
        {Answer::Cancel, false, "Theirs"},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, so each starts with one question and no lock.
        Copy copy;
        const QString file = client("ACME.D18");
        ASSERT_EQ(copy.doc.openFile(file).status, OpenStatus::Loaded);
        copy.doc.record().frmPage1.txtName = "Ours";
        copy.doc.MarkChanged();
        client("ACME.D18", "Theirs"); // another program writes the file

        const QString other = dir.filePath("ACME-2.D18");
        copy.prompter.answer(c.answer);
        // No needs a new name from the save dialog.
        if (c.answer == Answer::No)
            copy.files.choose(other);
        EXPECT_EQ(copy.doc.Save(), c.saved);
        ASSERT_EQ(copy.prompter.messages().size(), 1);
        EXPECT_EQ(copy.prompter.messages()[0].title, "File Changed");
        EXPECT_EQ(copy.prompter.messages()[0].text,
                  file + "\n\nwas changed by another program or user after you opened or last saved it.\n\n"
                         "Do you wish to overwrite it with your return?\n\nYes: overwrite it\n"
                         "No: save your return under another name\nCancel: do not save");
        EXPECT_EQ(copy.prompter.messages()[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(nameIn(file), c.inFile);
        EXPECT_EQ(copy.doc.state().Changed, !c.saved);
        if (c.answer == Answer::No) {
            EXPECT_EQ(nameIn(other), "Ours");
        }
    }

    // A file rewritten with the same bytes, and one the program saved itself, need no question.
    const QString file = client("SAME.D18");
    ASSERT_EQ(a.doc.openFile(file).status, OpenStatus::Loaded);
    // The file is rewritten but its content is unchanged, and no question follows.
    writeBytes(file, readBytes(file));
    a.doc.MarkChanged();
    ASSERT_TRUE(a.doc.Save());
    // The second Save checks that the program's own write is not taken for an outside change.
    a.doc.MarkChanged();
    ASSERT_TRUE(a.doc.Save());
    EXPECT_TRUE(a.prompter.messages().isEmpty());
}

TEST_F(FileGuardTest, TheLockFollowsTheOpenFile)
{
    const QString first = client("FIRST.D18");
    const QString second = client("SECOND.D18");
    ASSERT_EQ(a.doc.openFile(first).status, OpenStatus::Loaded);
    EXPECT_TRUE(locked(first));
    ASSERT_EQ(a.doc.openFile(second).status, OpenStatus::Loaded);
    EXPECT_FALSE(locked(first));
    EXPECT_TRUE(locked(second));

    const QString third = dir.filePath("THIRD.D18");
    a.files.choose(third);
    // Save As moves the lock to the new file.
    ASSERT_TRUE(a.doc.SaveAs());
    EXPECT_FALSE(locked(second));
    EXPECT_TRUE(locked(third));
    ASSERT_TRUE(a.doc.NewReturn());
    EXPECT_FALSE(locked(third));

    // Opens that leave the open return as it was keep its lock.
    ASSERT_EQ(a.doc.openFile(first).status, OpenStatus::Loaded);
    const QString prior = dir.filePath("PRIOR.D17");
    writeBytes(prior, priorYearFile(Return()));
    a.prompter.answer(Answer::No); // import the prior year? no
    // A declined import leaves the open return and its lock as they were.
    EXPECT_EQ(a.doc.openFile(prior).status, OpenStatus::Declined);
    const QString foreign = dir.filePath("OTHER.D18");
    // An unrecognised header fails before the open return is touched.
    writeBytes(foreign, "\"DC16v01.01.01\"\r\n");
    EXPECT_EQ(a.doc.openFile(foreign).status, OpenStatus::Failed);
    EXPECT_TRUE(locked(first));
    EXPECT_FALSE(locked(foreign));

    // A prior-year file is only read: it takes no lock, and the previous file is no longer open.
    a.prompter.answer(Answer::Yes);
    ASSERT_EQ(a.doc.openFile(prior).status, OpenStatus::Loaded);
    EXPECT_FALSE(locked(prior));
    EXPECT_FALSE(locked(first));

    // A damaged file leaves a new return without a file, and no lock.
    a.prompter.answer(Answer::No); // the import changed the return: save it first? no
    ASSERT_EQ(a.doc.openFile(second).status, OpenStatus::Loaded);
    const QString damaged = dir.filePath("DAMAGED.D18");
    // A valid header followed by damaged content fails after the previous return was dropped.
    writeBytes(damaged, "\"DC18v06.01.17\"\r\n0\r\n");
    EXPECT_EQ(a.doc.openFile(damaged).status, OpenStatus::Failed);
    EXPECT_FALSE(locked(second));
    EXPECT_FALSE(locked(damaged));

    {
        Copy c;
        ASSERT_EQ(c.doc.openFile(first).status, OpenStatus::Loaded);
        EXPECT_TRUE(locked(first));
    }
    EXPECT_FALSE(locked(first)) << "released when the program ends";
    // No lock files remain in the folder, hidden ones included; filter() keeps names containing
    // the text.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".korva-lock"), QStringList{});
}

TEST_F(FileGuardTest, AFileWhoseLockCannotBeMadeOpensWithAMessage)
{
    // The lock's name is longer than the file's: beside one of 240 characters there is no room for it.
    const QString file = client(QString(236, 'x') + ".D18");
    ASSERT_EQ(a.doc.openFile(file).status, OpenStatus::Loaded);
    ASSERT_EQ(a.prompter.messages().size(), 1);
    EXPECT_EQ(a.prompter.messages()[0].title, "File Not Protected");
    const QString text = a.prompter.messages()[0].text;
    EXPECT_TRUE(text.startsWith("The file could not be locked against changes by other users.\nError = "))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\n\nIt opens all the same, but another user who opens it at the same time could "
                              "save over your work."));
    EXPECT_FALSE(a.doc.state().ReadOnly);
    EXPECT_EQ(a.doc.title(), title::unchanged(file));
    a.doc.MarkChanged();
    EXPECT_TRUE(a.doc.Save());
    // The save put no second message.
    EXPECT_EQ(a.prompter.messages().size(), 1);
}

TEST_F(FileGuardTest, ALockLeftLongAgoOnAnotherMachineIsTakenOverOnlyWhenTheUserSaysSo)
{
    const QString file = client("ACME.D18");
    // 2 × 86400 seconds, two days before now.
    const LockOwner old = elsewhere(2 * 86400);
    const QString question = file + "\n\nis marked as open by " + lockOwnerText(old) +
                             ".\n\nThat is a long time ago: if the program no longer runs there, you may take the "
                             "file over.\n\nYes: take it over\nNo: open it read-only\nCancel: do not open it";
    struct Case
    {
        Answer answer;
        OpenStatus status;
        bool readOnly;
    };
    // Cancel declines the open, No loads read-only, Yes loads writable.
    for (const Case c : {Case{Answer::Cancel, OpenStatus::Declined, false}, Case{Answer::No, OpenStatus::Loaded, true},
                         Case{Answer::Yes, OpenStatus::Loaded, false}}) {
        Copy copy;
        // Rewritten in each round, since a Yes round takes the lock and its Copy releases it on
        // destruction.
        writeBytes(lockFilePath(file), encodeLockOwner(old));
        copy.prompter.answer(c.answer);
        EXPECT_EQ(copy.doc.openFile(file).status, c.status);
        ASSERT_EQ(copy.prompter.messages().size(), 1) << "one question, no message after it";
        EXPECT_EQ(copy.prompter.messages()[0].text, question);
        EXPECT_EQ(copy.prompter.messages()[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(copy.doc.state().ReadOnly, c.readOnly);
        if (c.answer == Answer::Cancel) {
            EXPECT_EQ(copy.doc.title(), title::StartUp);
        }
        if (c.answer == Answer::Yes) {
            EXPECT_EQ(lockOn(file).pid, QCoreApplication::applicationPid());
        } else {
            // No and Cancel leave the old owner's lock in place.
            EXPECT_EQ(lockOn(file), old);
        }
    }

    // Within a working day nothing is asked: the file is held.
    const LockOwner recent = elsewhere(3600);
    writeBytes(lockFilePath(file), encodeLockOwner(recent));
    ASSERT_EQ(a.doc.openFile(file).status, OpenStatus::Loaded);
    EXPECT_EQ(a.prompter.texts(), QStringList{inUse(file, recent)});
    EXPECT_TRUE(a.doc.state().ReadOnly);
}

TEST_F(FileGuardTest, ADamagedLockCountsAsNone)
{
    const QString file = client("ACME.D18");
    // A lock file cut off inside its owner data.
    writeBytes(lockFilePath(file), "KORVA 2018 lock file\nuser=");
    ASSERT_EQ(a.doc.openFile(file).status, OpenStatus::Loaded);
    EXPECT_TRUE(a.prompter.messages().isEmpty());
    EXPECT_FALSE(a.doc.state().ReadOnly);
    EXPECT_EQ(lockOn(file).pid, QCoreApplication::applicationPid());
}

TEST_F(FileGuardTest, AFileTakenOverWhileOpenIsNotSavedOver)
{
    const QString file = client("ACME.D18");
    ASSERT_EQ(a.doc.openFile(file).status, OpenStatus::Loaded);
    // Another machine takes the lock now, while a still has the file open.
    const LockOwner taker = elsewhere(0);
    writeBytes(lockFilePath(file), encodeLockOwner(taker));
    a.doc.record().frmPage1.txtName = "Ours";
    a.doc.MarkChanged();
    // a's Save refuses the file and opens the save dialog, which is cancelled.
    a.files.cancel();
    EXPECT_FALSE(a.doc.Save());
    EXPECT_EQ(a.prompter.texts(), QStringList{file + "\n\nwas taken over by " + lockOwnerText(taker) +
                                              ".\n\nYour return was not saved over it: save it under another name."});
    EXPECT_EQ(a.files.saveDialogs, 1);
    // The document turns read-only after the lock is lost.
    EXPECT_EQ(a.doc.title(), "KORVA - 2018 using " + file + " (Changed) - READ-ONLY");
    EXPECT_EQ(nameIn(file), "Acme Corp");
    EXPECT_EQ(lockOn(file), taker);
}

TEST_F(FileGuardTest, BatchesTellNothingAndReadingCommandsTakeNoLock)
{
    const QString file = client("ACME.D18");
    ASSERT_EQ(a.doc.openFile(file).status, OpenStatus::Loaded);
    // In batch mode the held file loads read-only without any message.
    b.doc.state().BatchImportMode = true;
    ASSERT_EQ(b.doc.openFile(file).status, OpenStatus::Loaded);
    EXPECT_TRUE(b.prompter.messages().isEmpty());
    EXPECT_TRUE(b.doc.state().ReadOnly);
    // holder() reports the owner recorded in the lock file.
    EXPECT_EQ(b.doc.fileGuard().holder(), lockOn(file));

    ASSERT_TRUE(a.doc.Close());
    Copy checker;
    // With the policy off, opening takes no lock even on a free file.
    checker.doc.fileGuard().setPolicy(LockPolicy::Off);
    ASSERT_EQ(checker.doc.openFile(file).status, OpenStatus::Loaded);
    EXPECT_FALSE(locked(file));
}

TEST_F(FileGuardTest, BatchConversionLeavesATargetThatIsOpenElsewhere)
{
    const QString target = client("ACME.D18", "Open elsewhere");
    ASSERT_EQ(a.doc.openFile(target).status, OpenStatus::Loaded);
    // The source sits in a subfolder, so its target in dir.path() is the ACME.D18 that a holds
    // open.
    const QString source = dir.filePath("src/ACME.D17");
    QDir(dir.path()).mkdir("src");
    writeBytes(source, priorYearFile(filledReturn()));

    // Asked nothing, not even whether to overwrite.
    const ConversionResult r = convertCompanyFile(b.doc, source, dir.path(), OverwritePolicy::Ask);
    EXPECT_EQ(r.outcome, ConversionOutcome::KeptInUse);
    // inUseBy carries the owner text for the caller to report.
    EXPECT_EQ(r.inUseBy, lockOwnerText(lockOn(target)));
    EXPECT_TRUE(b.prompter.messages().isEmpty());
    EXPECT_EQ(nameIn(target), "Open elsewhere");

    ASSERT_TRUE(a.doc.Close());
    // Once the target is free, Yes answers the overwrite question.
    b.prompter.answer(Answer::Yes);
    EXPECT_EQ(convertCompanyFile(b.doc, source, dir.path(), OverwritePolicy::Ask).outcome, ConversionOutcome::Written);
    // The lock is released after the write, since b's own return is not kept open on the target.
    EXPECT_FALSE(locked(target)) << "the lock lasts for the write";
}

} // namespace
