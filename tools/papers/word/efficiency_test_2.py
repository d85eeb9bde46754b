from wordpaper import Matter, Model, Paper, any_of, attr, full_run, page, regex, run, text, words

INSTRUCTIONS = ("1. This paper has five questions of 5 marks each. Every question has three parts, a), b) and c); "
                "each part carries its own marks."
                "\r\n2. The heading of the passage is paragraph no. 1."
                "\r\n3. Do **not** retype or delete any part of the given text."
                "\r\n4. Press **Submit** when you have finished.")

PART = [("a", 1.67), ("b", 1.67), ("c", 1.66)]


def parts(*criteria_lists):
    return [(label, marks, criteria) for (label, marks), criteria in zip(PART, criteria_lists)]


def build():
    m = Matter("English", "Calibri", 11)
    m.p("Cyber Security Awareness for Government Employees", align="left")
    m.p("Government offices now handle a large part of their work through computers and the internet. Files, "
        "salaries, leave records and public grievances are all processed online. This makes the work faster, but it "
        "also exposes the office to attacks by people who try to steal information or disrupt services.",
        align="left")
    m.p("The first line of defence is the employee. Every user should create strong passwords, change them at "
        "regular intervals and never write them on paper near the computer. Wherever it is available, "
        "two-factor authentication must be switched on. Most successful attacks begin with phishing, in which a "
        "fake message persuades the user to click a link or open an attachment.", align="left")
    m.p("Official data must not be stored on personal pen drives or in private e-mail accounts.", align="left")
    m.p("Any unusual behaviour of a computer should be reported at once to the system administrator.",
        align="left")

    model = Model(m)
    b = model.block
    paper = Paper("efficiency-test-2", "EFFICIENCY TEST 2", "English", INSTRUCTIONS)

    # Q1 heading
    b(1).format_all(bold=True, fontSize=18, color="002060")
    b(1).alignment = "center"
    model.use("bold", "fontSize", "alignCenter", "fontColor")
    heading = "Cyber Security Awareness for Government Employees"
    paper.question_rules(
        "Format the heading (paragraph no. 1) as follows: a) make it Bold with font size 18 b) align it to the "
        "centre c) give it the font colour Dark Blue (Standard Colors).", 5,
        parts([text(heading, props={"bold": [True], "fontSize": [18]})],
              [attr(b(1), "alignment", ["center"])],
              [text(heading, props={"color": ["002060"]})]))

    # Q2 paragraph 2
    b(2).alignment = "justify"
    b(2).attrs["lineHeight"] = "2"
    b(2).format_all(fontFamily="Cambria", fontSize=13)
    model.use("justify", "lineSpacing", "fontName")
    paper.question_rules(
        "Format paragraph no. 2: a) justify it b) give it double line spacing (2.0) c) change its font to Cambria "
        "with font size 13.", 5,
        parts([attr(b(2), "alignment", ["justify"])],
              [attr(b(2), "lineHeight", regex(r"^2(\.0+)?$"))],
              [words(b(2), {"fontFamily": ["Cambria"], "fontSize": [13]})]))

    # Q3 phrases in paragraph 3
    b(3).format_phrase("strong passwords", bold=True, italic=True)
    b(3).format_phrase("two-factor authentication", highlight="00FF00")
    b(3).format_phrase("phishing", underline=True, underlineStyle="wavy")
    model.use("italic", "highlightColor", "underline")
    paper.question_rules(
        "In paragraph no. 3: a) make the words \"strong passwords\" Bold and Italic b) highlight the words "
        "\"two-factor authentication\" in Bright Green c) give the word \"phishing\" a Wavy underline.", 5,
        parts([text("strong passwords", props={"bold": [True], "italic": [True]})],
              [text("two-factor authentication", props={"highlight": ["00FF00", "brightgreen", "lime"]})],
              [text("phishing", whole=True, props={"underline": [True], "underlineStyle": ["wavy"]})]))

    # Q4 page set-up
    model.layout["maxWidth"] = "1123px"
    model.layout["aspectRatio"] = "29.7 / 21"
    model.layout["padding"] = "12.7mm 12.7mm 12.7mm 12.7mm"
    model.layout["backgroundColor"] = "FFF2CC"
    model.use("orientation", "margins", "pageColor")
    paper.question_rules(
        "Page set-up: a) change the orientation of the A4 page to Landscape b) set Narrow margins of 0.5 inch on "
        "all four sides c) give the page the colour \"Gold, Accent 4, Lighter 80%\".", 5,
        parts([page("aspectRatio", ["29.7 / 21"]), page("maxWidth", ["1123px"])],
              [page("padding", regex(r"^12\.7mm( 12\.7mm){3}$|^12\.7mm$"))],
              [page("backgroundColor", ["FFF2CC", "#FFF2CC"])]))

    # Q5 list, page number, watermark
    for n in (4, 5):
        blk = b(n)
        blk.type = "list-item"
        blk.attrs = {"marginLeft": "0pt", "marginRight": "0pt", "lineHeight": "1.15", "marginTop": "0pt",
                     "marginBottom": "8pt", "listStyle": "bullet-square"}
    model.footer([full_run("1", field="page-number|bottom|center")], alignment="center")
    model.layout["watermark"] = "CONFIDENTIAL"
    model.layout.update({"watermarkFont": "Calibri", "watermarkSize": "auto", "watermarkColor": "C0C0C0",
                         "watermarkSemitransparent": "true", "watermarkLayout": "diagonal"})
    model.use("bullets", "pageNumber", "watermark")
    paper.question_rules(
        "a) Convert paragraphs no. 4 and 5 into a bulleted list with Filled square bullets b) insert page numbers "
        "at the bottom centre of the page c) insert the text watermark \"CONFIDENTIAL\".", 5,
        parts([attr(b(4), "type", ["list-item"]), attr(b(4), "listStyle", ["bullet-square"]),
               attr(b(5), "type", ["list-item"]), attr(b(5), "listStyle", ["bullet-square"])],
              [run({"field": regex(r"^page-number")}, kind="footer"),
               any_of(run({"field": ["page-number|bottom|center"]}, kind="footer"),
                      {"rule": "value", "target": "blocks.0.alignment", "kind": "footer", "place": 0,
                       "spec": ["center"]})],
              [{"rule": "value", "target": "pageLayout.watermark", "spec": ["CONFIDENTIAL"]}]))

    return paper.build(m, model)
