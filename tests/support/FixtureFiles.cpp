// Writes company files for the scenarios that drive the program from outside:
//   korva_fixture_files (current|prior|faulty) PATH NAME [(current|prior|faulty) PATH NAME]...
// current and prior: a return of this year or of last year with the business name NAME and one
// Schedule A row in location 1.
// faulty: a complete return of this year with the business name NAME whose only error is Schedule A
// row 17 of location 3 without its original cost (Schedule A L3 row 17 col 5); reviewed after the
// filing deadline it has warnings too.
#include "Fixtures.h"
#include "ReviewFixtures.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 4 || (argc - 1) % 3 != 0) {
        std::fprintf(stderr, "usage: %s (current|prior|faulty) PATH NAME...\n", argv[0]);
        return 2;
    }
    for (int i = 1; i + 2 < argc; i += 3) {
        const QString kind = QString::fromLocal8Bit(argv[i]);
        const QString path = QString::fromLocal8Bit(argv[i + 1]);
        const QString name = QString::fromLocal8Bit(argv[i + 2]);
        korva::Return r;
        if (kind == QLatin1String("faulty")) {
            r = korva::test::cleanReturn();
            korva::test::putCostlessRowAtLocation3(r);
        } else {
            korva::test::setScheduleARow(r, 1, 1, "2", "07-2015", "10.00", "1,000.00", "100.00");
        }
        r.frmPage1.txtName = name;
        r.frmPage2.txtTaxPayerName = name;
        if (kind == QLatin1String("prior"))
            korva::test::writeBytes(path, korva::test::priorYearFile(r));
        else if (kind == QLatin1String("current") || kind == QLatin1String("faulty"))
            korva::test::writeBytes(path, korva::test::currentFile(r));
        else
            return 2;
    }
    return 0;
}
