// Writes one company file of each kind into the folder given, as the fuzzer's starting corpus.
#include "Fixtures.h"

#include <QString>

#include <cstdio>

using namespace korva;
using namespace korva::test;

// Exactly one argument, the folder, is taken; anything else prints the usage and ends with 2
// before any file is written.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // One small return, with a name and a single schedule row, is written below in several file
    // kinds, so the seeds share their content across formats.
    Return small;
    small.frmPage1.txtName = QStringLiteral("Seed & Sons");
    setScheduleARow(small, 1, 1, QStringLiteral("2"), QStringLiteral("07-2015"), QStringLiteral("10.00"),
                    QStringLiteral("10,000.00"), QStringLiteral("1,000.00"));
    writeBytes(dir + QStringLiteral("/new.D18"), currentFile(Return()));
    writeBytes(dir + QStringLiteral("/small.D18"), currentFile(small, 0.125));
    writeBytes(dir + QStringLiteral("/filled.D18"), currentFile(filledReturn(), 2.5));
    writeBytes(dir + QStringLiteral("/small.D17"), priorYearFile(small));
    writeBytes(dir + QStringLiteral("/filled.D17"), priorYearFile(filledReturn()));
    writeBytes(dir + QStringLiteral("/legacy.dat"), legacyFile(small));
    // Only the first 300 bytes of the small current-year file are written, so the corpus also
    // starts from a cut-off file.
    writeBytes(dir + QStringLiteral("/short.D18"), currentFile(small).left(300));
    return 0;
}
