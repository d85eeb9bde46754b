from wordpaper import Matter, Model, Paper, absent, any_of, attr, full_run, regex, run, table, text, words

INSTRUCTIONS = ("1. Format the given working matter as directed in the questions. The heading is paragraph no. 1; "
                "the table counts as paragraph no. 6."
                "\r\n2. Keep the text as it is unless a question asks you to change it."
                "\r\n3. All questions are compulsory; marks are shown against each question."
                "\r\n4. Press **Submit** to finish the test.")


def build():
    m = Matter("English", "Calibri", 11)
    m.p("Annual performance report of the regional passport offices", align="left")
    m.p("The Ministry of External Affairs reviews the work of its regional passport offices at the end of every "
        "financial year. The review for 2024-25 shows that the offices issued a record number of passports while "
        "reducing the average waiting time for an appointment.", align="left")
    m.p("Police verification: The average time taken for police verification came down from 21 days to 9 days "
        "after the introduction of the mobile verification application. The Dept. of Posts helped by opening "
        "passport seva kendras in head post offices.", align="left")
    m.p("Grievances received through the CPGRAMS portal of the Dept. of Administrative Reforms and Public "
        "Grievances were answered within the prescribed time in most cases. "
        "Offices that did not meet the target have been asked to submit an action plan by the 1st of June.",
        align="left")
    m.p("The table below gives the number of passports issued and the average appointment waiting time for five "
        "regional offices. Figures have been supplied by the Consular, Passport and Visa Division of the Ministry "
        "of External Affairs.", align="left")
    m.table([["Region", "Passports issued", "Waiting time (days)"],
             ["Pune", "4,82,310", "6"],
             ["Bhopal", "2,15,460", "9"],
             ["Lucknow", "5,96,870", "12"],
             ["Chennai", "6,40,115", "5"],
             ["Jaipur", "3,27,905", "8"]])
    m.p("Note: The figures are provisional and may change after the final audit.", align="left")

    model = Model(m)
    b = model.block
    paper = Paper("efficiency-test-3", "EFFICIENCY TEST 3", "English", INSTRUCTIONS)
    heading_upper = "ANNUAL PERFORMANCE REPORT OF THE REGIONAL PASSPORT OFFICES"
    tbl = b(6)

    b(1).replace_text("Annual performance report of the regional passport offices", heading_upper)
    b(1).format_all(fontFamily="Arial", fontSize=14, bold=True)
    model.use("changeCase", "fontName", "bold")
    paper.question("Change the heading to UPPERCASE and give it the font Arial, size 14, Bold.", 1.66,
                   any_of(text(heading_upper, case=True,
                               props={"fontFamily": ["Arial"], "fontSize": [14], "bold": [True]}),
                          text("Annual performance report of the regional passport offices", case=True,
                               props={"fontFamily": ["Arial"], "fontSize": [14], "bold": [True], "allCaps": [True]})))

    b(1).alignment = "center"
    model.use("alignCenter")
    paper.question("Align the heading to the centre of the page.", 1.66, attr(b(1), "alignment", ["center"]))

    b(2).alignment = "justify"
    b(2).attrs["lineHeight"] = "1.5"
    model.use("justify", "lineSpacing")
    paper.question("Justify paragraph no. 2 and give it line spacing of 1.5 lines.", 1.66,
                   attr(b(2), "alignment", ["justify"]), attr(b(2), "lineHeight", regex(r"^1\.50*$")))

    b(3).attrs["specialIndentMode"] = "hanging"
    b(3).attrs["specialIndentAmount"] = "0.5in"
    model.use("paragraphDialog")
    paper.question("Give a hanging indent of 0.5 inch to paragraph no. 3.", 1.66,
                   attr(b(3), "specialIndentMode", ["hanging"]),
                   attr(b(3), "specialIndentAmount", ["0.5in", "36pt"]))

    b(3).format_phrase("Police verification:", bold=True)
    paper.question("Make the words \"Police verification:\" at the start of paragraph no. 3 Bold.", 1.66,
                   text("Police verification:", props={"bold": [True]}))

    b(4).format_all(italic=True, color="0070C0")
    model.use("italic", "fontColor")
    paper.question("Make paragraph no. 4 Italic and give it the font colour Blue (Standard Colors).", 1.66,
                   words(b(4), {"italic": [True], "color": ["0070C0"]}))

    model.replace_everywhere("Dept.", "Department")
    model.use("replace")
    paper.question("Using Find and Replace, replace every \"Dept.\" in the passage with \"Department\".", 1.66,
                   absent("Dept."), text("Department of", case=True, min_count=2))

    b(4).format_in_phrase("1st", "st", superscript=True)
    model.use("superscript")
    paper.question("In paragraph no. 4 write the letters \"st\" of \"1st\" as superscript.", 1.66,
                   run({"text": ["st"], "superscript": [True]}))

    # Table questions.
    rows = tbl.attrs["rows"]
    header, body = rows[0], sorted(rows[1:], key=lambda r: r[0])
    tbl.attrs["rows"] = [header] + body
    tbl.runs = [full_run(c, fontFamily="Calibri", fontSize=11) for row in tbl.attrs["rows"] for c in row]
    model.use("sort")
    paper.question("Sort the table in ascending (A to Z) order of the column \"Region\".", 1.66,
                   table(sorted_column=0, header_at={"0": "Region"}))

    for cell in tbl.attrs["cellFormats"][0]:
        cell["bold"] = True
    for r in tbl.runs[:3]:
        r["bold"] = True
    paper.question("Make the first row (heading row) of the table Bold.", 1.66,
                   table(cell_props={"bold": [True]}, only_row=0))

    tbl.attrs["tableLayout"] = "window"
    model.use("insertTable")
    paper.question("Use AutoFit Window so that the table spreads over the full width of the page.", 1.66,
                   table(attrs={"tableLayout": ["window"]}))

    tbl.attrs.update({"tableStyle": "grid-4-accent-1", "headerRow": True, "totalRow": False, "bandedRows": True,
                      "firstColumn": True, "lastColumn": False, "bandedColumns": False})
    paper.question("Apply the table style \"Grid Table 4 - Accent 1\" to the table.", 1.66,
                   table(attrs={"tableStyle": ["grid-4-accent-1"]}))

    model.header([full_run("Regional Passport Office, Pune")], alignment="right")
    model.use("header")
    paper.question("Insert a header with the text \"Regional Passport Office, Pune\" aligned to the right.", 1.66,
                   text("Regional Passport Office, Pune", kind="header"),
                   {"rule": "value", "target": "blocks.0.alignment", "kind": "header", "place": 0,
                    "spec": ["right"]})

    model.footer([full_run("Page "), full_run("1", field="page-number|bottom|right")], alignment="right")
    model.use("pageNumber")
    paper.question("Insert page numbers at the bottom right of the page.", 1.66,
                   run({"field": regex(r"^page-number")}, kind="footer"),
                   any_of(run({"field": ["page-number|bottom|right"]}, kind="footer"),
                          {"rule": "value", "target": "blocks.0.alignment", "kind": "footer", "place": 0,
                           "spec": ["right"]}))

    b(7).format_all(fontSize=9, italic=True)
    paper.question("Give the note below the table (paragraph no. 7) the font size 9 and make it Italic.", 1.76,
                   words(b(7), {"fontSize": [9], "italic": [True]}))

    return paper.build(m, model)

