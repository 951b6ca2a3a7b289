"""Schedule A driven as a screen reader user does: rows typed into the grid of two locations (the second
chosen on the location page), the depreciation read back as the grid shows it, the return saved: the
company file holds the rows, the depreciation, the locations' totals and page 2's lines that a
computation of straight-line depreciation and of the tax made here, independently of the program,
gives."""

from decimal import ROUND_FLOOR, ROUND_HALF_EVEN, ROUND_HALF_UP, Decimal

from korva_a11y import Korva, ScenarioFailure

GRID = "Schedule A"
A, B = 2, 3  # page 2's Column A and Column B
EXCLUSION = 225000
CENT = Decimal("0.01")

# What the preparer types, per location: category, description, month and year acquired, rate in
# percent, original cost.
ROWS = {
    1: [("1", "Reference books", (7, 2016), "10", "1000"),
        ("2", "Office furniture", (1, 2015), "12.5", "240000")],
    2: [("2", "Copier", (3, 2012), "20", "400000"),
        ("3", "Trailer", (6, 2017), "30", "12345.67")],
}
ADDRESS_2 = "200 M St NE"


def expect(condition, what):
    if not condition:
        raise ScenarioFailure(what)


def money2(amount):
    """"##,##0.00" of an amount held to the cent."""
    return "{:,.2f}".format(amount)


def dollars(amount):
    """Whole dollars, half a dollar away from zero."""
    return int(amount.quantize(Decimal(1), rounding=ROUND_HALF_UP))


def depreciation(month, year, rate, cost):
    """Accumulated depreciation to June 30, 2017 and remaining cost, each held to the cent (half to
    even): the month of acquisition counts whole; at 30 % the depreciation stops at 90 % of the cost,
    at any other rate at 75 %."""
    months = (12 * 2017 + 7) - (12 * year + month)
    d = Decimal(rate) / 100 / 12 * months * Decimal(cost)
    d = min(d, Decimal(cost) * (Decimal("0.9") if Decimal(rate) == 30 else Decimal("0.75")))
    return d.quantize(CENT, ROUND_HALF_EVEN), (Decimal(cost) - d).quantize(CENT, ROUND_HALF_EVEN)


def shown_row(row):
    """The seven cells of a row as the grid shows them and the file holds them."""
    category, description, (month, year), rate, cost = row
    d, rest = depreciation(month, year, rate, cost)
    return [category, description, "%02d-%04d" % (month, year), "{:.2f}".format(Decimal(rate)),
            money2(Decimal(cost)), money2(d), money2(rest)]


# Schedule A in a company file: after the magic, page 1 (30 items), page 2's business name, its grid
# (38), its signature, preparer and designee blocks (15), column by column, 2000 rows each (200 to a
# location); then the totals, total original cost of locations 1 to 10, then total remaining cost.
FIRST_SCHEDULE_A_ITEM = 1 + 30 + 1 + 38 + 15 + 1


def schedule_a_item(location, row, column):
    return FIRST_SCHEDULE_A_ITEM + (column - 1) * 2000 + 200 * (location - 1) + row - 1


def schedule_a_total_item(location, which):
    return FIRST_SCHEDULE_A_ITEM + 7 * 2000 + (which - 1) * 10 + location - 1


def type_rows(k, rows):
    grid = k.grid(GRID)
    for r, row in enumerate(rows, start=1):
        category, description, (month, year), rate, cost = row
        for column, text in enumerate((category, description, "%02d%04d" % (month, year), rate, cost), start=1):
            k.type_cell(grid, r, column, text)
    # The depreciation computed as the rows were typed, in the grid.
    k.wait_cells(grid, {(r, c): text for r, row in enumerate(rows, start=1)
                        for c, text in enumerate(shown_row(row), start=1)})


with Korva() as k:
    target = k.path("files", "Locations.D18")
    k.click("page tab", "Schedules")
    type_rows(k, ROWS[1])
    k.wait_title("KORVA - 2018 NEW -- NOT SAVED and HAS CHANGED")

    # Location 2: the location page, the spin up, its address, OK; the grids then show its rows.
    k.click("push button", "Click Here for Multiple Location Return.")
    k.click("push button", "Next location")
    k._wait(lambda: k.text("Location Number").strip() == "2", "location number 2")
    k.set_text("Location Address line 1", ADDRESS_2)
    k.click("push button", "OK")
    k.find("page tab", "Schedules - Loc. 2")
    k.wait_cells(k.grid(GRID), {(1, 2): "", (1, 5): ""})
    type_rows(k, ROWS[2])

    k.menu("File", "Save")
    k.choose_file(target, "Save")
    k.wait_title("KORVA - 2018 using %s (Unchanged)" % target)
    items = k.company_file_items(target)

    def item(number):
        return items[number - 1].strip('"')

    # The rows and the totals of each location.
    by_line = {}
    for location, rows in ROWS.items():
        original = remaining = Decimal(0)
        for r, row in enumerate(rows, start=1):
            got = [item(schedule_a_item(location, r, c)) for c in range(1, 8)]
            expect(got == shown_row(row), "location %d row %d: the file holds %r, the computation gives %r"
                   % (location, r, got, shown_row(row)))
            category, _, (month, year), rate, cost = row
            rest = depreciation(month, year, rate, cost)[1]
            original += Decimal(cost)
            remaining += rest
            line = {"1": 1, "2": 2}.get(category, 3)
            a, b = by_line.get(line, (Decimal(0), Decimal(0)))
            by_line[line] = (a + Decimal(cost), b + rest)
        totals = [item(schedule_a_total_item(location, w)) for w in (1, 2)]
        want = [money2(original), money2(remaining)]
        expect(totals == want, "location %d totals: %r, computed %r" % (location, totals, want))
    expect('"%s"' % ADDRESS_2 in items, "location 2's address was saved")

    # Page 2: lines 1 to 3 from both locations' rows, the totals, the exclusion and the tax.
    lines = {}
    for line in (1, 2, 3):
        a, b = by_line.get(line, (Decimal(0), Decimal(0)))
        lines[(line, A)], lines[(line, B)] = dollars(a), dollars(b)
    lines[(5, A)] = sum(lines[(n, A)] for n in (1, 2, 3))
    lines[(6, B)] = sum(lines[(n, B)] for n in (1, 2, 3))
    lines[(8, B)] = max(lines[(6, B)] - EXCLUSION, 0)
    lines[(9, B)] = int((Decimal("0.034") * lines[(8, B)] + Decimal("0.5")).to_integral_value(ROUND_FLOOR))
    saved = k.computation_grid_items(target)
    for (line, column), amount in lines.items():
        grid_row = line + 1 if line <= 8 else line + 2  # the tax rate's row comes after line 8
        expect(saved[(grid_row, column)] == "{:,}".format(amount),
               "page 2 line %d column %s: %r, computed %s"
               % (line, "A" if column == A else "B", saved[(grid_row, column)], "{:,}".format(amount)))
    expect(lines[(9, B)] > 0, "the return owes tax (the check covers the tax line)")

    expect(k.quit() == 0, "the program ends normally")
