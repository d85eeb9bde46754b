from wordpaper import Matter, Model, Paper, attr, new_table, page, regex, table, text, words

INSTRUCTIONS = ("1. दिए गए कार्यालय आदेश को प्रश्नों के अनुसार फ़ॉर्मेट करें। प्रत्येक पंक्ति/अनुच्छेद एक पैराग्राफ है; "
                "शीर्षक पैराग्राफ संख्या 1 है।"
                "\r\n2. पैराग्राफ संख्या 3, 5 और 7 **कृतिदेव 010** फ़ॉन्ट में हैं; शेष पाठ यूनिकोड (मंगल) में है।"
                "\r\n3. तालिका बनाने वाले प्रश्न में तालिका आदेश के अंत में बनाएँ और उसमें पाठ **यूनिकोड** में टाइप करें।"
                "\r\n4. कार्य पूरा होने पर **Submit** बटन दबाएँ।")

P3 = ("केंद्रीय सतर्कता आयोग के निर्देशों के अनुसार इस वर्ष सतर्कता जागरूकता सप्ताह 27 अक्टूबर से 2 नवंबर, 2025 तक "
      "मनाया जाएगा। आयोग द्वारा घोषित इस वर्ष के विषय पर आधारित बैनर सभी अनुभागों में लगाए जाएँगे।")
P4 = ("सप्ताह के पहले दिन पूर्वाह्न 11 बजे सभी अधिकारी एवं कर्मचारी सम्मेलन कक्ष में एकत्र होकर सत्यनिष्ठा की शपथ "
      "लेंगे। जो कर्मचारी दौरे पर हों, वे ऑनलाइन शपथ लेकर उसका प्रमाणपत्र प्रशासन अनुभाग को भेजें।")
P5 = ("सप्ताह के दौरान निबंध लेखन, वाद-विवाद और प्रश्नोत्तरी प्रतियोगिताओं का आयोजन किया जाएगा। प्रतियोगिताओं में "
      "भाग लेने के इच्छुक कर्मचारी अपने नाम 24 अक्टूबर तक हिंदी अनुभाग में दे दें।")
P6 = ("कार्यक्रमों के सुचारु संचालन के लिए नीचे दी गई तालिका के अनुसार अधिकारियों को दायित्व सौंपे जाते हैं। "
      "सभी अनुभाग अधिकारी यह सुनिश्चित करें कि उनके अनुभाग का प्रत्येक कर्मचारी कार्यक्रमों में भाग ले।")
P8 = "वितरण: सभी अनुभाग अधिकारी, सूचना पट्ट तथा कार्यालय की वेबसाइट।"


def build():
    m = Matter("Hindi", "Mangal", 12)
    m.p("कार्यालय आदेश", align="left")
    m.p("संख्या: प्रशा./सतर्कता/2025/118                                                    दिनांक: 20 अक्टूबर, 2025",
        align="left")
    m.p(P3, align="left", kd=True)
    m.p(P4, align="left")
    m.p(P5, align="left", kd=True)
    m.p(P6, align="left")
    m.p("सुरेश चंद्र वर्मा, उप निदेशक (प्रशासन)", align="left", kd=True)
    m.p(P8, align="left")

    model = Model(m)
    b = model.block
    paper = Paper("efficiency-test-4", "EFFICIENCY TEST 4", "Hindi", INSTRUCTIONS)

    b(1).format_all(bold=True, fontSize=16)
    b(1).alignment = "center"
    model.use("bold", "fontSize", "alignCenter")
    paper.question("शीर्षक \"कार्यालय आदेश\" को बोल्ड, फ़ॉन्ट आकार 16 करें तथा मध्य (Center) में संरेखित करें।", 1.66,
                   text("कार्यालय आदेश", block=b(1), props={"bold": [True], "fontSize": [16]}),
                   attr(b(1), "alignment", ["center"]))

    b(1).format_all(underline=True, underlineStyle="thick", underlineThickness=3)
    model.use("underline")
    paper.question("शीर्षक में मोटी अंडरलाइन (Thick Underline) लगाएँ।", 1.66,
                   text("कार्यालय आदेश", block=b(1), props={"underline": [True], "underlineStyle": ["thick"]}))

    b(2).format_all(fontSize=11)
    paper.question("संख्या और दिनांक वाली पंक्ति (पैराग्राफ संख्या 2) का फ़ॉन्ट आकार 11 करें।", 1.66,
                   text(b(2).text(), props={"fontSize": [11]}))

    b(3).alignment = "justify"
    model.use("justify")
    paper.question("पैराग्राफ संख्या 3 को Justify करें।", 1.66, attr(b(3), "alignment", ["justify"]))

    b(3).attrs["specialIndentMode"] = "firstLine"
    b(3).attrs["specialIndentAmount"] = "0.5in"
    model.use("paragraphDialog")
    paper.question("पैराग्राफ संख्या 3 की पहली पंक्ति में 0.5 इंच का इंडेंट (First Line Indent) दें।", 1.66,
                   attr(b(3), "specialIndentMode", ["firstLine"]),
                   attr(b(3), "specialIndentAmount", ["0.5in", "36pt"]))

    oath = "सत्यनिष्ठा की शपथ"
    b(4).format_phrase(oath, bold=True)
    paper.question("पैराग्राफ संख्या 4 में \"" + oath + "\" शब्दों को बोल्ड करें।", 1.66,
                   text(oath, props={"bold": [True]}))

    b(4).attrs["lineHeight"] = "2.5"
    model.use("lineSpacing")
    paper.question("पैराग्राफ संख्या 4 में पंक्ति अंतराल (Line Spacing) 2.5 करें।", 1.66,
                   attr(b(4), "lineHeight", regex(r"^2\.50*$")))

    b(5).format_all(italic=True)
    model.use("italic")
    paper.question("पैराग्राफ संख्या 5 (कृतिदेव पाठ) को इटैलिक करें।", 1.66, words(b(5), {"italic": [True]}))

    b(5).attrs["marginLeft"] = "36pt"
    paper.question("पैराग्राफ संख्या 5 को बाईं ओर से 0.5 इंच इंडेंट करें।", 1.66,
                   attr(b(5), "marginLeft", ["36pt", "0.5in"]))

    b(6).format_all(color="00B050")
    model.use("fontColor")
    paper.question("पैराग्राफ संख्या 6 का फ़ॉन्ट रंग हरा (Green, Standard Colors) करें।", 1.66,
                   text(P6, props={"color": ["00B050"]}))

    b(7).alignment = "right"
    b(7).format_all(bold=True)
    model.use("alignRight")
    paper.question("अधिकारी के नाम वाली पंक्ति (पैराग्राफ संख्या 7) को बोल्ड करके दाईं ओर संरेखित करें।", 1.66,
                   words(b(7), {"bold": [True]}), attr(b(7), "alignment", ["right"]))

    b(8).format_all(fontSize=10)
    paper.question("वितरण वाली पंक्ति (पैराग्राफ संख्या 8) का फ़ॉन्ट आकार 10 करें।", 1.66,
                   text(P8, props={"fontSize": [10]}))

    rows = [["क्रम सं.", "अधिकारी का नाम", "दायित्व"],
            ["1", "श्री अनिल कुमार", "शपथ ग्रहण कार्यक्रम"],
            ["2", "श्रीमती रीना सिंह", "निबंध एवं वाद-विवाद प्रतियोगिता"],
            ["3", "श्री मोहन लाल", "प्रश्नोत्तरी प्रतियोगिता"]]
    tbl = model.append(new_table(rows, "Mangal", 12))
    model.use("insertTable")
    paper.question("आदेश के अंत में 3 कॉलम और 4 पंक्तियों की एक तालिका बनाएँ। पहली पंक्ति में \"क्रम सं.\", "
                   "\"अधिकारी का नाम\" तथा \"दायित्व\" लिखें और शेष पंक्तियों में ये प्रविष्टियाँ भरें: 1, श्री अनिल कुमार, "
                   "शपथ ग्रहण कार्यक्रम; 2, श्रीमती रीना सिंह, निबंध एवं वाद-विवाद प्रतियोगिता; 3, श्री मोहन लाल, "
                   "प्रश्नोत्तरी प्रतियोगिता।", 1.66,
                   table(columns=3, row_count=4, header_at={"0": "क्रम सं.", "1": "अधिकारी का नाम", "2": "दायित्व"}),
                   text("श्रीमती रीना सिंह", kind="table"), text("प्रश्नोत्तरी प्रतियोगिता", kind="table"))

    for cell in tbl.attrs["cellFormats"][0]:
        cell["bold"] = True
    for r in tbl.runs[:3]:
        r["bold"] = True
    paper.question("तालिका की पहली पंक्ति (शीर्ष पंक्ति) को बोल्ड करें।", 1.66,
                   table(cell_props={"bold": [True]}, only_row=0))

    model.layout["padding"] = "25.4mm 25.4mm 25.4mm 38.1mm"
    model.use("margins")
    paper.question("पृष्ठ के मार्जिन ऊपर 1 इंच, नीचे 1 इंच, दाएँ 1 इंच तथा बाएँ 1.5 इंच निर्धारित करें।", 1.76,
                   page("padding", ["25.4mm 25.4mm 25.4mm 38.1mm"]))

    return paper.build(m, model)
