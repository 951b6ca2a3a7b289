"""Page 2's computation of tax driven as a screen reader user does: cells of grdComputationOfPPT
clicked and typed, the lines read back as the grid shows them, the return saved and the saved lines
compared with a computation of the tax made here, independently of the program."""

from fractions import Fraction

from korva_a11y import Korva, ScenarioFailure

GRID = "Statement of Property and Computation of Personal Property Tax"
A, B = 2, 3
EXCLUSION = 225000
RATE = Fraction(34, 1000)  # $3.40 per hundred


def row(line):
    """The grid row of a return line: the heading comes first, the tax-rate row after line 8."""
    return line + 1 if line <= 8 else line + 2


def money(dollars):
    return "{:,}".format(dollars)


def expected_lines(entered):
    """Lines 5 to 18 from the amounts typed ({(line, column): dollars}), as the tax office computes
    them: the tax is 3.4 % of the remaining cost above the exclusion, to the nearest dollar, half a
    dollar up. Line 8 reads blank when it is 0, the last change having been in Column B."""
    def amount(line, column=B):
        return entered.get((line, column), 0)

    line5 = sum(amount(line, A) for line in range(1, 5))
    line6 = sum(amount(line) for line in range(1, 5))
    line8 = max(line6 - EXCLUSION, 0)
    line9 = int(RATE * line8 + Fraction(1, 2))
    line12 = line9 - amount(10) - amount(11)
    line15 = line12 + amount(13) + amount(14)
    rest = line15 - amount(16)
    cells = {
        (row(5), A): money(line5),
        (row(6), B): money(line6),
        (row(7), B): "225,000",
        (row(8), B): money(line8) if line8 else "",
        (row(8) + 1, B): ".0340",
        (row(9), B): money(line9),
        (row(12), B): money(line12),
        (row(15), B): money(line15),
        (row(17), B): money(max(rest, 0)),
        (row(18), B): money(max(-rest, 0)),
    }
    for (line, column), dollars in entered.items():
        cells[(row(line), column)] = money(dollars)
    return cells


def expect(condition, what):
    if not condition:
        raise ScenarioFailure(what)


with Korva() as k:
    target = k.path("files", "Lines.D18")
    k.click("page tab", "Page 2")
    grid = k.grid(GRID)
    entered = {}

    def enter(line, column, dollars, typed=None, then="Return"):
        """Types an amount into a line's cell (typed: the keys, when they are not the amount itself)."""
        k.type_cell(grid, row(line), column, typed if typed is not None else str(dollars), then=then)
        entered[(line, column)] = dollars
        if then:
            # An entry in Column A totals Column A and settles lines 17 and 18; one in Column B
            # computes the whole of Column B.
            lines = expected_lines(entered)
            if column == A:
                lines = {address: text for address, text in lines.items()
                         if address[1] == A or address[0] in (row(17), row(18))}
            k.wait_cells(grid, lines)

    def compare_file():
        saved = k.computation_grid_items(target)
        want = expected_lines(entered)
        wrong = {address: (saved[address], text) for address, text in want.items() if saved[address] != text}
        expect(not wrong, "the saved lines differ from the computation, (row, column): (saved, computed): %s" % wrong)
        stray = {address: text for address, text in saved.items() if address not in want and text}
        expect(not stray, "the file holds amounts nobody typed: %s" % stray)

    # Original and remaining cost of lines 1 and 2, the remaining cost exactly at the exclusion: no
    # taxable cost, line 8 blank.
    enter(1, A, 100000)
    enter(2, A, 60000)
    enter(3, A, 40500)
    enter(1, B, 150000)
    enter(2, B, 75000)
    k.menu("File", "Save As ...")
    k.choose_file(target, "Save")
    k.wait_title("KORVA - 2018 using %s (Unchanged)" % target)
    compare_file()

    # One dollar over the exclusion, and the taxable costs where the tax turns from 0 to 1 dollar, where
    # it is half a dollar (rounded up) and where it is a round amount.
    for taxable in (1, 14, 15, 1000000, 250):
        enter(3, B, taxable)

    # Payments above the tax: line 12 goes negative and ends as an overpayment.
    enter(10, B, 5000)

    # A larger return: supplies, half a dollar of tax again (1,234,750 taxable), an amended return's
    # payment, penalties typed with a stray letter (refused at entry), interest; then the amount paid
    # is typed and the return saved while its cell is still open.
    enter(4, A, 12000)
    enter(4, B, 10000)
    enter(3, B, 1224750)
    expect(k.cell_text(grid, row(9), B) == "41,982", "the tax on 1,234,750 is 41,982")
    enter(11, B, 2000)
    enter(13, B, 150, typed="1a50")
    enter(14, B, 75)
    expect(k.cell_text(grid, row(17), B) == "35,207", "the unpaid balance is 35,207")
    k.wait_title("KORVA - 2018 using %s (Changed)" % target)
    enter(16, B, 40000, then=None)
    k.menu("File", "Save")
    k.wait_title("KORVA - 2018 using %s (Unchanged)" % target)
    k.wait_cells(grid, expected_lines(entered))
    expect(k.cell_text(grid, row(18), B) == "4,793", "the overpayment is 4,793")
    compare_file()

    expect(k.quit() == 0, "the program ends normally")
