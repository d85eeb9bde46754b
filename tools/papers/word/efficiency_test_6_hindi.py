from wordpaper import Matter, Model, Paper, attr, full_run, page, regex, run, text, words

INSTRUCTIONS = ("1. दिए गए लेख को प्रश्नों के अनुसार फ़ॉर्मेट करें। शीर्षक पैराग्राफ संख्या 1 है तथा सूची का प्रत्येक बिंदु "
                "एक अलग पैराग्राफ है।"
                "\r\n2. पैराग्राफ संख्या 2, 4 और 8 **कृतिदेव 010** फ़ॉन्ट में हैं; शेष पाठ यूनिकोड में है।"
                "\r\n3. पाठ में कोई परिवर्तन न करें।"
                "\r\n4. कार्य पूरा होने पर **Submit** बटन दबाएँ।")

HEADING = "सड़क सुरक्षा: जीवन रक्षा"
P2 = ("भारत में हर वर्ष लाखों सड़क दुर्घटनाएँ होती हैं, जिनमें बड़ी संख्या में लोग अपनी जान गँवा देते हैं। इन "
      "दुर्घटनाओं में मरने वालों में अधिकांश युवा होते हैं, जो अपने परिवार का सहारा होते हैं।")
P3 = ("अधिकतर दुर्घटनाएँ तेज गति, नशे में वाहन चलाने, गलत दिशा में चलने और वाहन चलाते समय मोबाइल फोन के प्रयोग "
      "के कारण होती हैं। थोड़ी-सी सावधानी से इनमें से अधिकांश दुर्घटनाओं को रोका जा सकता है।")
P4 = ("सरकार ने मोटर वाहन अधिनियम में संशोधन करके यातायात नियमों के उल्लंघन पर जुर्माने की राशि बढ़ा दी है। "
      "साथ ही राष्ट्रीय राजमार्गों पर दुर्घटना संभावित स्थानों को चिह्नित करके उनमें सुधार किया जा रहा है।")
P5 = "प्रत्येक नागरिक को निम्नलिखित नियमों का पालन अवश्य करना चाहिए:"
P6 = "दोपहिया वाहन चलाते समय चालक और पीछे बैठी सवारी दोनों हेलमेट पहनें।"
P7 = "चार पहिया वाहन में सभी यात्री सीट बेल्ट अवश्य लगाएँ।"
P8 = "याद रखिए, सड़क पर आपकी थोड़ी-सी लापरवाही किसी परिवार की खुशियाँ छीन सकती है।"


def build():
    m = Matter("Hindi", "Mangal", 12)
    m.p(HEADING, align="left")
    m.p(P2, align="left", kd=True)
    m.p(P3, align="left")
    m.p(P4, align="left", kd=True)
    m.p(P5, align="left")
    m.li(P6)
    m.li(P7)
    m.p(P8, align="left", kd=True)

    model = Model(m)
    b = model.block
    paper = Paper("efficiency-test-6-hindi", "EFFICIENCY TEST 6", "Hindi", INSTRUCTIONS)

    b(1).format_all(fontFamily="Nirmala UI", fontSize=18, bold=True)
    model.use("fontName", "fontSize", "bold")
    paper.question("शीर्षक का फ़ॉन्ट Nirmala UI, आकार 18 तथा बोल्ड करें।", 1.66,
                   text(HEADING, props={"fontFamily": ["Nirmala UI"], "fontSize": [18], "bold": [True]}))

    b(1).alignment = "center"
    model.use("alignCenter")
    paper.question("शीर्षक को मध्य (Center) में संरेखित करें।", 1.66, attr(b(1), "alignment", ["center"]))

    b(1).format_all(highlight="00FFFF")
    model.use("highlightColor")
    paper.question("शीर्षक को फ़िरोज़ी (Turquoise) रंग से हाइलाइट करें।", 1.66,
                   text(HEADING, props={"highlight": ["00FFFF", "turquoise", "cyan"]}))

    b(2).alignment = "justify"
    model.use("justify")
    paper.question("पैराग्राफ संख्या 2 को Justify करें।", 1.66, attr(b(2), "alignment", ["justify"]))

    b(2).format_all(fontSize=15)
    paper.question("पैराग्राफ संख्या 2 (कृतिदेव पाठ) का फ़ॉन्ट आकार 15 करें।", 1.66, words(b(2), {"fontSize": [15]}))

    b(3).format_all(underline=True, underlineStyle="dotted")
    model.use("underline")
    paper.question("पैराग्राफ संख्या 3 में बिंदुदार अंडरलाइन (Dotted Underline) लगाएँ।", 1.66,
                   text(P3, props={"underline": [True], "underlineStyle": ["dotted"]}))

    b(3).attrs["marginBottom"] = "12pt"
    model.use("paragraphDialog")
    paper.question("पैराग्राफ संख्या 3 के बाद 12 pt का अंतराल (Spacing After) रखें।", 1.66,
                   attr(b(3), "marginBottom", ["12pt"]))

    b(4).format_all(italic=True, color="C00000")
    model.use("italic", "fontColor")
    paper.question("पैराग्राफ संख्या 4 को इटैलिक करें तथा उसका फ़ॉन्ट रंग गहरा लाल (Dark Red) करें।", 1.66,
                   words(b(4), {"italic": [True], "color": ["C00000"]}))

    b(4).attrs["lineHeight"] = "1.5"
    model.use("lineSpacing")
    paper.question("पैराग्राफ संख्या 4 में पंक्ति अंतराल 1.5 करें।", 1.66, attr(b(4), "lineHeight", regex(r"^1\.50*$")))

    b(5).format_all(bold=True)
    paper.question("पैराग्राफ संख्या 5 को बोल्ड करें।", 1.66, text(P5, props={"bold": [True]}))

    for n in (6, 7):
        b(n).attrs["listStyle"] = "decimal"
    model.use("numbering")
    paper.question("सूची के दोनों बिंदुओं (पैराग्राफ संख्या 6 और 7) पर बुलेट के स्थान पर क्रमांक \"1. 2. 3.\" "
                   "(Numbering) लगाएँ।", 1.66,
                   attr(b(6), "listStyle", ["decimal"]), attr(b(7), "listStyle", ["decimal"]))

    b(8).attrs["border"] = "1px solid rgb(0, 0, 0)"
    model.use("borders")
    paper.question("पैराग्राफ संख्या 8 के चारों ओर बॉर्डर (Outside Borders) लगाएँ।", 1.66,
                   attr(b(8), "border", {"notIn": ["none"]}))

    model.header([full_run("परिवहन विभाग", fontFamily="Mangal", fontSize=12)])
    model.use("header")
    paper.question("हेडर में \"परिवहन विभाग\" लिखें।", 1.66, text("परिवहन विभाग", kind="header"))

    model.footer([full_run("1", field="page-number|bottom|right")], alignment="right")
    model.use("pageNumber")
    paper.question("पृष्ठ के नीचे दाईं ओर पृष्ठ संख्या डालें।", 1.66,
                   run({"field": regex(r"^page-number")}, kind="footer"))

    model.layout["maxWidth"] = "816px"
    model.layout["aspectRatio"] = "21.59 / 35.56"
    model.use("pageSize")
    paper.question("पृष्ठ का आकार (Size) Legal करें।", 1.76,
                   page("maxWidth", ["816px"]), page("aspectRatio", ["21.59 / 35.56"]))

    return paper.build(m, model)
