from wordpaper import Matter, Model, Paper, any_of, attr, page, regex, text, words

INSTRUCTIONS = ("1. The working matter of the passage is given in the document. Format it as directed in each question."
                "\r\n2. Do **not** change the text of the passage unless a question asks you to."
                "\r\n3. Paragraphs are numbered from the heading: the heading is paragraph no. 1."
                "\r\n4. Use only the commands of the word processor; the marks of each question are shown against it."
                "\r\n5. Press **Submit** when you have finished. The test is submitted automatically when the time is over.")


def build():
    m = Matter("English", "Calibri", 11)
    p1 = m.p("Digital India: Power to Empower", align="left")
    p2 = m.p("The Digital India programme was launched by the Government of India on 1 July 2015 with the vision of "
             "transforming the country into a digitally empowered society and a knowledge economy. It brings together "
             "a large number of ideas and schemes under a single programme, each aimed at preparing the country for a "
             "knowledge-based future.", align="left")
    p3 = m.p("The programme rests on three vision areas: digital infrastructure as a core utility to every citizen, "
             "governance and services on demand, and the digital empowerment of citizens. Each of these areas is "
             "supported by projects that are carried out by different ministries and departments of the Government.",
             align="left")
    p4 = m.p("High-speed internet is being taken to gram panchayats through the optical fibre network, so that even "
             "the remotest village can reach government services online. A unique digital identity, a mobile phone and "
             "a bank account together enable the citizen to take part in the digital and financial space.",
             align="left")
    p5 = m.p("Common Service Centres have been set up in rural areas to deliver e-services at the doorstep of the "
             "citizen. Village level entrepreneurs who run these centres help people to pay bills, apply for "
             "certificates, open bank accounts and obtain the benefits of various welfare schemes.", align="left")
    p6 = m.p("Digital literacy is the key to the success of the programme. Unless citizens can use computers and "
             "smartphones with confidence, the services offered online will not reach those who need them the most.",
             align="left")
    p7 = m.p("A number of services have already moved online. Documents can now be stored and shared through a "
             "digital locker, and scholarships, pensions and subsidies are credited directly to the bank accounts of "
             "the beneficiaries. Every rupee saved from leakage strengthens public trust.", align="left")
    p8 = m.p("Electronic manufacturing is another pillar of the programme. The aim is to reduce imports of electronic "
             "goods by encouraging companies to design and manufacture them in India, which in turn creates "
             "employment for the youth of the country.", align="left")
    p9 = m.p("The programme has also changed the way offices work. Files move electronically, meetings are held over "
             "video conference and attendance is recorded biometrically. These changes save time and paper and make "
             "the working of government offices more transparent.", align="left")
    p10 = m.p("At the same time, the growth of online services has raised new concerns about the safety of personal "
              "data. Citizens are advised never to share their passwords or one-time passwords with anyone and to "
              "report suspicious messages to the cyber crime helpline.", align="left")
    p11 = m.p("Through Common Service Centres and mobile applications, the programme has brought the Government "
              "closer to the people. The real measure of its success, however, is the number of lives it touches in "
              "the villages and small towns of the country.", align="left")
    p12 = m.p("Digital India is not merely a technology programme; it is a movement that asks every citizen to "
              "participate in building a transparent, efficient and inclusive nation.", align="left")

    model = Model(m)
    b = model.block
    paper = Paper("efficiency-test-1", "EFFICIENCY TEST 1", "English", INSTRUCTIONS)

    # Q1
    b(6).format_all(bold=True, italic=True, underline=True, underlineStyle="single")
    model.use("bold", "italic", "underline")
    paper.question("Use Bold, Italic and Underline effect in the given paragraph no. six.", 1.92,
                   words(b(6), {"bold": [True], "italic": [True], "underline": [True]}))

    # Q2
    b(1).replace_text("Digital India: Power to Empower", "DIGITAL INDIA: POWER TO EMPOWER")
    b(1).format_all(bold=True, fontSize=16)
    b(1).alignment = "center"
    model.use("changeCase", "fontSize", "alignCenter")
    paper.question("Change the heading (paragraph no. 1) to UPPERCASE, make it Bold with font size 16 and align it "
                   "to the centre.", 1.92,
                   # Typing it again in capitals, Change Case or the All Caps effect all show the heading in capitals.
                   any_of(text("DIGITAL INDIA: POWER TO EMPOWER", case=True, props={"bold": [True], "fontSize": [16]}),
                          text("Digital India: Power to Empower", case=True,
                               props={"bold": [True], "fontSize": [16], "allCaps": [True]})),
                   attr(b(1), "alignment", ["center"]))

    # Q3
    for n in (2, 3, 4, 5):
        b(n).alignment = "justify"
    model.use("justify")
    paper.question("Justify the paragraphs no. 2 to 5.", 1.92,
                   *[attr(b(n), "alignment", ["justify"]) for n in (2, 3, 4, 5)])

    # Q4
    b(3).attrs["lineHeight"] = "1.5"
    model.use("lineSpacing")
    paper.question("Give line spacing of 1.5 lines to paragraph no. 3.", 1.92,
                   attr(b(3), "lineHeight", regex(r"^1\.50*$")))

    # Q5
    b(4).attrs["marginLeft"] = "36pt"
    b(4).attrs["marginRight"] = "36pt"
    model.use("paragraphDialog")
    paper.question("Give a left indent and a right indent of 0.5 inch each to paragraph no. 4.", 1.92,
                   attr(b(4), "marginLeft", ["36pt", "0.5in"]), attr(b(4), "marginRight", ["36pt", "0.5in"]))

    # Q6
    b(2).format_all(fontFamily="Times New Roman", fontSize=12)
    model.use("fontName")
    paper.question("Change the font of paragraph no. 2 to Times New Roman with font size 12.", 1.92,
                   words(b(2), {"fontFamily": ["Times New Roman"], "fontSize": [12]}))

    # Q7
    for n in (5, 11):
        b(n).format_phrase("Common Service Centres", color="FF0000")
    model.use("fontColor")
    paper.question("Apply Red font colour to the words \"Common Service Centres\" wherever they appear in the passage.",
                   1.92, text("Common Service Centres", min_count=2, props={"color": ["FF0000"]}))

    # Q8
    sentence = "Every rupee saved from leakage strengthens public trust."
    b(7).format_phrase(sentence, highlight="FFFF00")
    model.use("highlightColor")
    paper.question("Highlight the last sentence of paragraph no. 7 (\"" + sentence + "\") in Yellow.", 1.92,
                   text(sentence, props={"highlight": ["FFFF00", "yellow"]}))

    # Q9
    b(8).attrs["specialIndentMode"] = "firstLine"
    b(8).attrs["specialIndentAmount"] = "0.5in"
    paper.question("Give a first line indent of 0.5 inch to paragraph no. 8.", 1.92,
                   attr(b(8), "specialIndentMode", ["firstLine"]),
                   attr(b(8), "specialIndentAmount", ["0.5in", "36pt"]))

    # Q10
    b(9).attrs["marginTop"] = "12pt"
    b(9).attrs["marginBottom"] = "6pt"
    paper.question("Set the spacing of paragraph no. 9 to 12 pt before and 6 pt after.", 1.92,
                   attr(b(9), "marginTop", ["12pt"]), attr(b(9), "marginBottom", ["6pt"]))

    # Q11
    b(12).format_all(underline=True, underlineStyle="double")
    paper.question("Apply Double Underline to the last paragraph of the passage (paragraph no. 12).", 1.92,
                   words(b(12), {"underline": [True], "underlineStyle": ["double"]}))

    # Q12
    b(11).attrs["backgroundColor"] = "rgb(146, 208, 80)"
    model.use("shading")
    paper.question("Apply Light Green shading (Standard Colors) to paragraph no. 11.", 1.92,
                   attr(b(11), "backgroundColor", ["rgb(146, 208, 80)"]))

    # Q13
    model.layout["maxWidth"] = "816px"
    model.layout["aspectRatio"] = "21.59 / 35.56"
    model.layout["padding"] = "25.4mm 25.4mm 25.4mm 25.4mm"
    model.use("pageSize", "margins")
    paper.question("Set the paper size to Legal and the top, bottom, left and right margins to 1 inch each.", 1.96,
                   page("maxWidth", ["816px"]), page("aspectRatio", ["21.59 / 35.56"]),
                   page("padding", regex(r"^25\.4mm( 25\.4mm){3}$|^25\.4mm$")))

    return paper.build(m, model)
