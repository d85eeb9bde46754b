from wordpaper import (Matter, Model, Paper, absent, attr, full_run, new_table, page, regex, run, table, text,
                       words)

INSTRUCTIONS = ("1. दिए गए लेख को प्रश्नों के अनुसार फ़ॉर्मेट करें। शीर्षक पैराग्राफ संख्या 1 है तथा सूची का प्रत्येक बिंदु "
                "एक अलग पैराग्राफ है।"
                "\r\n2. पैराग्राफ संख्या 2, 4, 6 और 12 **कृतिदेव 010** फ़ॉन्ट में हैं; शेष पाठ यूनिकोड (मंगल) में है।"
                "\r\n3. तालिका लेख के अंत में बनाएँ और उसका पाठ **यूनिकोड** में टाइप करें।"
                "\r\n4. कार्य पूरा होने पर **Submit** बटन दबाएँ।")

HEADING = "वित्तीय समावेशन और प्रधानमंत्री जन-धन योजना"
P2 = ("वित्तीय समावेशन का अर्थ है समाज के प्रत्येक वर्ग, विशेषकर गरीब और वंचित लोगों तक उचित लागत पर बैंकिंग, बीमा "
      "और पेंशन जैसी वित्तीय सेवाएँ पहुँचाना। जब तक देश के प्रत्येक परिवार का बैंक खाता नहीं होगा, तब तक समावेशी "
      "विकास का लक्ष्य प्राप्त नहीं किया जा सकता।")
P3 = ("इसी उद्देश्य से 28 अगस्त, 2014 को प्रधानमंत्री जन-धन योजना आरंभ की गई। योजना के पहले ही सप्ताह में एक "
      "करोड़ अस्सी लाख से अधिक खाते खोले गए, जो अपने आप में एक कीर्तिमान था।")
P4 = ("इस योजना के अंतर्गत शून्य शेष राशि पर बचत खाता खोला जा सकता है। खाताधारक को रुपे डेबिट कार्ड दिया जाता "
      "है, जिसके साथ दुर्घटना बीमा का लाभ भी मिलता है।")
P5 = ("सरकार की विभिन्न योजनाओं की सब्सिडी और सहायता राशि अब प्रत्यक्ष लाभ अंतरण के माध्यम से सीधे लाभार्थियों "
      "के जन-धन खातों में भेजी जाती है। इससे बिचौलियों की भूमिका समाप्त हुई है।")
P6 = ("दूर-दराज के गाँवों में, जहाँ बैंक की शाखा नहीं है, बैंक मित्रों के माध्यम से बैंकिंग सेवाएँ उपलब्ध कराई जा "
      "रही हैं।")
P7 = "योजना की प्रमुख विशेषताएँ"
P8 = "खाता खोलने के लिए न्यूनतम शेष राशि की आवश्यकता नहीं है।"
P9 = "खाताधारक को दो लाख रुपये तक का दुर्घटना बीमा कवर मिलता है।"
P10 = "संतोषजनक लेन-देन वाले खातों पर ओवरड्राफ्ट की सुविधा उपलब्ध है।"
P11 = ("आज जन-धन खाते केवल बचत का साधन नहीं रह गए हैं, बल्कि वे देश के करोड़ों लोगों के लिए औपचारिक "
       "अर्थव्यवस्था से जुड़ने का द्वार बन गए हैं।")
P12 = "वित्तीय साक्षरता के बिना वित्तीय समावेशन अधूरा है।"


def build():
    m = Matter("Hindi", "Mangal", 12)
    m.p(HEADING, align="left")
    m.p(P2, align="left", kd=True)
    m.p(P3, align="left")
    m.p(P4, align="left", kd=True)
    m.p(P5, align="left")
    m.p(P6, align="left", kd=True)
    m.p(P7, align="left")
    m.li(P8)
    m.li(P9)
    m.li(P10)
    m.p(P11, align="left")
    m.p(P12, align="left", kd=True)

    model = Model(m)
    b = model.block
    paper = Paper("efficiency-test-6-hindi-2", "EFFICIENCY TEST 7", "Hindi", INSTRUCTIONS)

    b(1).format_all(bold=True, fontSize=16, color="002060")
    b(1).alignment = "center"
    model.use("bold", "fontSize", "fontColor", "alignCenter")
    paper.question("शीर्षक को बोल्ड, फ़ॉन्ट आकार 16 तथा गहरे नीले (Dark Blue) रंग का करके मध्य में संरेखित करें।", 1.66,
                   text(HEADING, props={"bold": [True], "fontSize": [16], "color": ["002060"]}),
                   attr(b(1), "alignment", ["center"]))

    for n in (2, 3, 4, 5, 6):
        b(n).alignment = "justify"
    model.use("justify")
    paper.question("पैराग्राफ संख्या 2 से 6 को Justify करें।", 1.66,
                   *[attr(b(n), "alignment", ["justify"]) for n in (2, 3, 4, 5, 6)])

    b(2).attrs["specialIndentMode"] = "firstLine"
    b(2).attrs["specialIndentAmount"] = "0.5in"
    model.use("paragraphDialog")
    paper.question("पैराग्राफ संख्या 2 की पहली पंक्ति में 0.5 इंच का इंडेंट दें।", 1.66,
                   attr(b(2), "specialIndentMode", ["firstLine"]),
                   attr(b(2), "specialIndentAmount", ["0.5in", "36pt"]))

    date = "28 अगस्त, 2014"
    b(3).format_phrase(date, bold=True, underline=True, underlineStyle="single")
    model.use("underline")
    paper.question("पैराग्राफ संख्या 3 में \"" + date + "\" को बोल्ड तथा अंडरलाइन करें।", 1.66,
                   text(date, props={"bold": [True], "underline": [True]}))

    b(4).format_all(italic=True)
    model.use("italic")
    paper.question("पैराग्राफ संख्या 4 (कृतिदेव पाठ) को इटैलिक करें।", 1.66, words(b(4), {"italic": [True]}))

    model.replace_everywhere("प्रत्यक्ष लाभ अंतरण", "प्रत्यक्ष लाभ अंतरण (डी.बी.टी.)")
    model.use("replace")
    paper.question("पैराग्राफ संख्या 5 में \"प्रत्यक्ष लाभ अंतरण\" के बाद कोष्ठक में \"(डी.बी.टी.)\" जोड़ें।", 1.66,
                   text("प्रत्यक्ष लाभ अंतरण (डी.बी.टी.) के माध्यम से"))

    b(6).attrs["marginLeft"] = "36pt"
    b(6).attrs["marginRight"] = "36pt"
    b(6).attrs["backgroundColor"] = "rgb(242, 242, 242)"
    model.use("shading")
    paper.question("पैराग्राफ संख्या 6 को दोनों ओर से 0.5 इंच इंडेंट करें तथा उस पर \"White, Background 1, Darker 5%\" "
                   "रंग की शेडिंग लगाएँ।", 1.66,
                   attr(b(6), "marginLeft", ["36pt", "0.5in"]), attr(b(6), "marginRight", ["36pt", "0.5in"]),
                   attr(b(6), "backgroundColor", ["rgb(242, 242, 242)"]))

    b(7).format_all(bold=True, fontSize=14)
    b(7).attrs["marginTop"] = "12pt"
    paper.question("उपशीर्षक \"" + P7 + "\" (पैराग्राफ संख्या 7) को बोल्ड, फ़ॉन्ट आकार 14 करें तथा उससे पहले 12 pt का "
                   "अंतराल रखें।", 1.66,
                   text(P7, props={"bold": [True], "fontSize": [14]}), attr(b(7), "marginTop", ["12pt"]))

    for n in (8, 9, 10):
        b(n).attrs["listStyle"] = "lower-roman"
    model.use("numbering")
    paper.question("पैराग्राफ संख्या 8, 9 और 10 पर \"i. ii. iii.\" प्रकार की क्रमांकित सूची (Numbering) लगाएँ।", 1.66,
                   *[attr(b(n), "listStyle", ["lower-roman"]) for n in (8, 9, 10)])

    b(11).attrs["lineHeight"] = "1.5"
    b(11).format_all(color="7030A0")
    model.use("lineSpacing")
    paper.question("पैराग्राफ संख्या 11 में पंक्ति अंतराल 1.5 करें तथा उसका फ़ॉन्ट रंग बैंगनी (Purple) करें।", 1.66,
                   attr(b(11), "lineHeight", regex(r"^1\.50*$")), text(P11, props={"color": ["7030A0"]}))

    b(12).format_all(bold=True, fontSize=16)
    b(12).alignment = "center"
    paper.question("अंतिम पैराग्राफ (संख्या 12) को बोल्ड, फ़ॉन्ट आकार 16 करके मध्य में संरेखित करें।", 1.66,
                   words(b(12), {"bold": [True], "fontSize": [16]}), attr(b(12), "alignment", ["center"]))

    rows = [["वर्ष", "खोले गए खाते (करोड़ में)"], ["2015", "19.7"], ["2020", "40.5"], ["2025", "55.9"]]
    model.append(new_table(rows, "Mangal", 12, bold_header=True))
    model.use("insertTable")
    paper.question("लेख के अंत में 2 कॉलम और 4 पंक्तियों की तालिका बनाएँ, जिसकी पहली पंक्ति में \"वर्ष\" तथा "
                   "\"खोले गए खाते (करोड़ में)\" हों और शेष पंक्तियों में 2015 - 19.7, 2020 - 40.5 तथा 2025 - 55.9 "
                   "लिखें। पहली पंक्ति को बोल्ड करें।", 1.66,
                   table(columns=2, row_count=4, header_at={"0": "वर्ष", "1": "खोले गए खाते (करोड़ में)"},
                         sorted_column=0),
                   table(cell_props={"bold": [True]}, only_row=0), text("55.9", kind="table"))

    model.header([full_run("वित्तीय सेवाएँ विभाग", fontFamily="Mangal", fontSize=12)], alignment="center")
    model.use("header")
    paper.question("हेडर में \"वित्तीय सेवाएँ विभाग\" लिखकर उसे मध्य में संरेखित करें।", 1.66,
                   text("वित्तीय सेवाएँ विभाग", kind="header"),
                   {"rule": "value", "target": "blocks.0.alignment", "kind": "header", "place": 0,
                    "spec": ["center"]})

    model.footer([full_run("पृष्ठ "), full_run("1", field="page-number|bottom|center")], alignment="center")
    model.use("pageNumber")
    paper.question("फ़ुटर में पृष्ठ के नीचे मध्य में पृष्ठ संख्या डालें।", 1.66,
                   run({"field": regex(r"^page-number")}, kind="footer"))

    model.layout["padding"] = "25.4mm 19.1mm 25.4mm 19.1mm"
    model.use("margins")
    paper.question("पृष्ठ के मार्जिन Moderate करें: ऊपर और नीचे 1 इंच तथा बाएँ और दाएँ 0.75 इंच।", 1.76,
                   page("padding", regex(r"^25\.4mm 19\.(05|1)mm 25\.4mm 19\.(05|1)mm$")))

    return paper.build(m, model)
