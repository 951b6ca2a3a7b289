// Writes company files for the scenarios that drive the program from outside:
//   korva_fixture_files (current|prior) PATH NAME [(current|prior) PATH NAME]...
// Each file holds a return with the business name NAME and one Schedule A row in location 1.
#include "Fixtures.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 4 || (argc - 1) % 3 != 0) {
        std::fprintf(stderr, "usage: %s (current|prior) PATH NAME...\n", argv[0]);
        return 2;
    }
    for (int i = 1; i + 2 < argc; i += 3) {
        const QString kind = QString::fromLocal8Bit(argv[i]);
        korva::Return r;
        r.frmPage1.txtName = QString::fromLocal8Bit(argv[i + 2]);
        r.frmPage2.txtTaxPayerName = r.frmPage1.txtName;
        korva::test::setScheduleARow(r, 1, 1, "2", "07-2015", "10.00", "1,000.00", "100.00");
        if (kind == QLatin1String("prior"))
            korva::test::writeBytes(QString::fromLocal8Bit(argv[i + 1]), korva::test::priorYearFile(r));
        else if (kind == QLatin1String("current"))
            korva::test::writeBytes(QString::fromLocal8Bit(argv[i + 1]), korva::test::currentFile(r));
        else
            return 2;
    }
    return 0;
}
