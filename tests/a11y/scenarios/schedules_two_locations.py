"""Schedule A rows typed into the grid of two locations, as a screen-reader user types them (a cell
chosen through the accessibility bus, then the keys), the return saved: the company file holds the
rows, the depreciation, the locations' totals and page 2's lines that an independent computation of
straight-line depreciation and of the tax gives."""

from decimal import ROUND_FLOOR, ROUND_HALF_EVEN, ROUND_HALF_UP, Decimal

from korva_a11y import Korva, ScenarioFailure


def expect(condition, what):
    if not condition:
        raise ScenarioFailure(what)


# What the preparer types, per location: category, description, month and year acquired, rate in
# percent, original cost.
ROWS = {
    1: [("1", "reference books", (7, 2016), "10", "1000"),
        ("2", "office furniture", (1, 2015), "12.5", "240000")],
    2: [("2", "copier", (3, 2012), "20", "400000"),
        ("3", "trailer", (6, 2017), "30", "12345.67")],
}
ADDRESS_2 = "200 m st ne"

CENT = Decimal("0.01")


def money2(amount):
    """"##,##0.00" of an amount held to the cent."""
    return "{:,.2f}".format(amount)


def dollars(amount):
    """Whole dollars, half a dollar away from zero, with thousands separators."""
    return "{:,}".format(int(amount.quantize(Decimal(1), rounding=ROUND_HALF_UP)))


def depreciation(month, year, rate, cost):
    """Accumulated depreciation to June 30, 2017 and remaining cost, each held to the cent (half to even):
    the month of acquisition counts whole; at 30 % the depreciation stops at 90 % of the cost, at any
    other rate at 75 %."""
    months = (12 * 2017 + 7) - (12 * year + month)
    d = Decimal(rate) / 100 / 12 * months * Decimal(cost)
    d = min(d, Decimal(cost) * (Decimal("0.9") if Decimal(rate) == 30 else Decimal("0.75")))
    return d.quantize(CENT, ROUND_HALF_EVEN), (Decimal(cost) - d).quantize(CENT, ROUND_HALF_EVEN)


# The company file's items (one a line; item 1 is the magic): page 1 takes items 2 to 31, the business
# name on page 2 item 32, page 2's grid column A rows 2 to 20 items 33 to 51 and column B 52 to 70, the
# signature, preparer and designee blocks 71 to 85; then Schedule A column by column, 2000 rows each, then
# its totals (total original cost of locations 1 to 10, then total remaining cost).
def page2_item(line, column):
    row = line + 1 if line <= 8 else line + 2  # row 10 holds the tax rate
    return 33 + (0 if column == "A" else 19) + row - 2


def schedule_a_item(location, row, column):
    return 86 + (column - 1) * 2000 + 200 * (location - 1) + row - 1


def schedule_a_total_item(location, which):
    return 86 + 7 * 2000 + (which - 1) * 10 + location - 1


KEYSYMS = {" ": "space", ".": "period", "-": "minus"}


def type_keys(k, text):
    k.press(*[KEYSYMS.get(c, c) for c in text])


def type_rows(k, rows):
    """Chooses a cell of Schedule A's first row through the bus, goes left to the category and types the
    rows; Enter goes on to the next cell, and from the cost to the next row's category. (The first cell
    is the active one already: choosing it again changes nothing, so the grid would not take the keys.)"""
    table = k.find("table", "Schedule A")
    k.act(table.get_accessible_at(0, 1), "Toggle")
    k.press("Left")
    for category, description, (month, year), rate, cost in rows:
        for text in (category, description, "%02d%04d" % (month, year), rate, cost):
            type_keys(k, text)
            k.press("Return")


with Korva() as k:
    target = k.path("files", "Locations.D18")
    k.click("page tab", "Schedules")
    type_rows(k, ROWS[1])
    k.wait_title("KORVA - 2018 NEW -- NOT SAVED and HAS CHANGED")

    # Location 2: its address, the spin up, OK; the grids then show its rows.
    k.click("push button", "Click Here for Multiple Location Return.")
    k.click("push button", "Next location")
    k._wait(lambda: k.text("Location Number").strip() == "2", "location number 2")
    k.set_text("Location Address line 1", ADDRESS_2)
    k.click("push button", "OK")
    k.find("page tab", "Schedules - Loc. 2")
    type_rows(k, ROWS[2])

    k.menu("File", "Save")
    k.choose_file(target, "Save")
    k.wait_title("KORVA - 2018 using %s (Unchanged)" % target)
    items = k.company_file_items(target)

    def item(number):
        return items[number - 1].strip('"')

    lines = {}
    for location, rows in ROWS.items():
        original = remaining = Decimal(0)
        for r, (category, description, (month, year), rate, cost) in enumerate(rows, start=1):
            d, rest = depreciation(month, year, rate, cost)
            want = [category, description, "%02d-%04d" % (month, year), "{:.2f}".format(Decimal(rate)),
                    money2(Decimal(cost)), money2(d), money2(rest)]
            got = [item(schedule_a_item(location, r, c)) for c in range(1, 8)]
            expect(got == want, "location %d row %d: the file holds %r, the computation gives %r"
                   % (location, r, got, want))
            original += Decimal(cost)
            remaining += rest
            line = {"1": 1, "2": 2}.get(category, 3)
            a, b = lines.get(line, (Decimal(0), Decimal(0)))
            lines[line] = (a + Decimal(cost), b + rest)
        totals = [item(schedule_a_total_item(location, w)) for w in (1, 2)]
        expect(totals == [money2(original), money2(remaining)],
               "location %d totals: %r, computed %r" % (location, totals, [money2(original), money2(remaining)]))

    # Page 2: lines 1 to 3 from both locations' rows, the totals, the exclusion and the tax.
    for line in (1, 2, 3):
        a, b = lines.get(line, (Decimal(0), Decimal(0)))
        for column, amount in (("A", a), ("B", b)):
            expect(item(page2_item(line, column)) == dollars(amount),
                   "page 2 line %d column %s: %r, computed %s" % (line, column, item(page2_item(line, column)),
                                                                  dollars(amount)))
    line5 = sum(int(dollars(lines.get(n, (Decimal(0), 0))[0]).replace(",", "")) for n in (1, 2, 3))
    line6 = sum(int(dollars(lines.get(n, (0, Decimal(0)))[1]).replace(",", "")) for n in (1, 2, 3))
    line8 = max(line6 - 225000, 0)
    tax = int((Decimal("0.034") * line8 + Decimal("0.5")).to_integral_value(rounding=ROUND_FLOOR))
    for line, column, amount in ((5, "A", line5), (6, "B", line6), (8, "B", line8), (9, "B", tax)):
        expect(item(page2_item(line, column)) == "{:,}".format(amount),
               "page 2 line %d: %r, computed %s" % (line, item(page2_item(line, column)), "{:,}".format(amount)))
    expect(ADDRESS_2 in [i.strip('"') for i in items], "location 2's address was saved")

    expect(k.quit() == 0, "the program ends normally")
