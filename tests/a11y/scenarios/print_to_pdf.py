"""File > Print on a machine without printers: after the question about the errors the review found,
the pages go to a PDF whose name is proposed from the client's file, in the order the job prints them
(the chosen pages in the job's fixed order, all pages copy after copy)."""

from korva_a11y import Korva, ScenarioFailure

# What only each page carries: the readable texts of the barcodes, the schedules' form number.
MARKERS = [("page1", "*180310217316*"), ("page2", "*180310227316*"), ("voucher", "*18031P417316*"),
           ("schedules", "FP-31 P3")]


def expect(condition, what):
    if not condition:
        raise ScenarioFailure(what)


def kinds(pages):
    out = []
    for text in pages:
        out.append(next((kind for kind, marker in MARKERS if marker in text), "?"))
    return out


def print_to_pdf(k, choose, pdf):
    """Opens the print dialog, makes the choice, prints and answers the PDF's file dialog."""
    k.menu("File", "Print ...")
    dialog = k.wait_window(lambda t: t == "Print DC Personal Property Tax")
    choose(dialog)
    k.click("push button", "Print", within=dialog)
    # The client's review has errors (no identification number): the preparer prints all the same.
    gate = k.wait_window(lambda t: t == "Review Before Printing")
    k.click("push button", "Print anyway", within=gate)
    proposed = k.text("File name:", within=k.file_dialog())
    k.choose_file(pdf, "Save")
    k.wait_file(pdf)
    k._wait(lambda: not any(w for w in k.windows() if k.is_showing(w) and k.name(w) == "Printing Status"),
            "the status box to close")
    return proposed, kinds(k.pdf_pages(pdf))


with Korva() as k:
    client = k.path("files", "Acme.D18")
    k.write_company_files(("current", client, "Acme Widgets"))
    k.menu("File", "Open ...")
    k.choose_file(client, "Open")
    k.wait_title("KORVA - 2018 using %s (Unchanged)" % client)

    def selected(dialog):
        k.act(k.find("radio button", "Print Selected Pages", within=dialog))
        k.act(k.find("check box", "Print Payment Voucher", within=dialog))
        k.act(k.find("check box", "Print Page 2", within=dialog))

    proposed, pages = print_to_pdf(k, selected, k.path("files", "selected.pdf"))
    expect(proposed == "Acme.pdf", "the PDF's name is proposed from the client's file (it was %r)" % proposed)
    expect(pages == ["page2", "voucher"], "page 2, then the voucher (the PDF has %s)" % pages)

    def all_twice(dialog):
        k.act(k.find("radio button", "Print All Pages", within=dialog))
        k.act(k.find("push button", "More copies", within=dialog))

    proposed, pages = print_to_pdf(k, all_twice, k.path("files", "all.pdf"))
    expect(pages == ["page1", "page2", "schedules", "voucher"] * 2,
           "all pages, copy after copy (the PDF has %s)" % pages)

    expect(k.quit() == 0, "the program ends normally")
