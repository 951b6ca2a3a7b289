// A second copy of the program, as far as locks go: takes the lock on a company file, says on its
// standard output whether it got it ("locked", "held" or "failed"), and keeps it until its standard
// input closes or it is killed.
#include "core/files/FileLock.h"

#include <QDateTime>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: lock_holder COMPANY-FILE\n", stderr);
        return 2;
    }
    korva::FileLock lock(QString::fromLocal8Bit(argv[1]));
    const korva::FileLock::Status status = lock.tryLock(korva::thisProcessOwner(QDateTime::currentDateTimeUtc()));
    std::puts(status == korva::FileLock::Status::Locked ? "locked"
              : status == korva::FileLock::Status::Held ? "held"
                                                        : "failed");
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}
