from wordpaper import Matter, Model, Paper, any_of, attr, full_run, page, regex, run, text, words

INSTRUCTIONS = ("1. दिए गए पत्र को प्रत्येक प्रश्न के निर्देश के अनुसार फ़ॉर्मेट करें। पत्र की प्रत्येक पंक्ति एक पैराग्राफ है; "
                "पहली पंक्ति पैराग्राफ संख्या 1 है।"
                "\r\n2. पत्र का कुछ पाठ **कृतिदेव 010** फ़ॉन्ट में तथा कुछ पाठ **यूनिकोड (मंगल)** फ़ॉन्ट में है; पाठ में कोई परिवर्तन न करें।"
                "\r\n3. सभी प्रश्न अनिवार्य हैं। प्रत्येक प्रश्न के अंक उसके सामने दिए गए हैं।"
                "\r\n4. कार्य पूरा होने पर **Submit** बटन दबाएँ। समय समाप्त होने पर परीक्षा स्वतः जमा हो जाएगी।")

BODY = [
    "उपर्युक्त विषय पर मुझे यह कहने का निदेश हुआ है कि राजभाषा अधिनियम, 1963 तथा राजभाषा नियम, 1976 के "
    "प्रावधानों का अनुपालन सुनिश्चित करना प्रत्येक केंद्रीय कार्यालय का दायित्व है। इस संबंध में समय-समय पर जारी "
    "किए गए आदेशों के बावजूद कई कार्यालयों में हिंदी का प्रयोग अपेक्षित स्तर तक नहीं पहुँच पाया है।",
    "राजभाषा विभाग द्वारा जारी वार्षिक कार्यक्रम में क्षेत्र 'क' में स्थित कार्यालयों के लिए हिंदी में मूल पत्राचार का "
    "लक्ष्य शत-प्रतिशत निर्धारित किया गया है। सभी कार्यालयों से अपेक्षा है कि वे इस लक्ष्य को प्राप्त करने के लिए ठोस "
    "कदम उठाएँ और अपनी तिमाही प्रगति रिपोर्ट निर्धारित समय पर भेजें।",
    "कंप्यूटर पर हिंदी में काम करने के लिए सभी कर्मचारियों को यूनिकोड आधारित टंकण का प्रशिक्षण दिया जाना चाहिए। "
    "जिन कर्मचारियों को हिंदी टंकण का ज्ञान नहीं है, उन्हें केंद्रीय हिंदी प्रशिक्षण संस्थान के पाठ्यक्रमों में नामित "
    "किया जाए।",
    "हिंदी पखवाड़े के दौरान निबंध, टिप्पण-आलेखन और हिंदी टंकण प्रतियोगिताओं का आयोजन किया जाए तथा उत्कृष्ट कार्य "
    "करने वाले कर्मचारियों को पुरस्कृत किया जाए। इससे कर्मचारियों में राजभाषा के प्रति रुचि बढ़ेगी।",
    "अनुरोध है कि इस पत्र की सामग्री को अपने अधीनस्थ सभी कार्यालयों के ध्यान में लाया जाए और की गई कार्रवाई की "
    "सूचना इस विभाग को शीघ्र भेजी जाए।",
]


def build():
    m = Matter("Hindi", "Mangal", 12)
    m.p("भारत सरकार", align="left", after=0)
    m.p("गृह मंत्रालय", align="left", after=0)
    m.p("राजभाषा विभाग", align="left")
    m.p("संख्या: 12015/04/2025-रा.भा.(नीति)", align="left", after=0)
    m.p("नई दिल्ली, दिनांक: 15 जनवरी, 2026", align="left")
    m.p("सेवा में,", align="left", after=0, kd=True)
    m.p("भारत सरकार के सभी मंत्रालय एवं विभाग", align="left", kd=True)
    m.p("विषय: सरकारी कामकाज में हिंदी के प्रगामी प्रयोग के संबंध में।", align="left")
    m.p("महोदय/महोदया,", align="left", kd=True)
    m.p(BODY[0], align="left", kd=True)
    m.p(BODY[1], align="left")
    m.p(BODY[2], align="left", kd=True)
    m.p(BODY[3], align="left")
    m.p(BODY[4], align="left", kd=True)
    m.p("भवदीय,", align="left", after=0, kd=True)
    m.p("(राजेश कुमार शर्मा)", align="left", after=0, kd=True)
    m.p("अवर सचिव, भारत सरकार", align="left", after=0, kd=True)
    m.p("दूरभाष: 011-23438129", align="left")
    m.p("प्रतिलिपि सूचनार्थ एवं आवश्यक कार्रवाई हेतु:", align="left", after=0)
    m.p("1. सभी संबद्ध एवं अधीनस्थ कार्यालय, गृह मंत्रालय।", align="left")

    model = Model(m)
    b = model.block
    paper = Paper("hindi-efficiency-test-1", "EFFICIENCY TEST 1", "Hindi", INSTRUCTIONS)

    for n in (1, 2, 3):
        b(n).alignment = "center"
    model.use("alignCenter")
    paper.question("पंक्ति संख्या 1 से 3 (भारत सरकार, गृह मंत्रालय तथा राजभाषा विभाग) को पृष्ठ के मध्य (Center) में "
                   "संरेखित करें।", 1.66, *[attr(b(n), "alignment", ["center"]) for n in (1, 2, 3)])

    for n in (1, 2, 3):
        b(n).format_all(bold=True, fontSize=14)
    model.use("bold", "fontSize")
    paper.question("पंक्ति संख्या 1 से 3 को बोल्ड (Bold) करें तथा उनका फ़ॉन्ट आकार 14 करें।", 1.66,
                   *[text(b(n).text(), block=b(n), props={"bold": [True], "fontSize": [14]}) for n in (1, 2, 3)])

    b(5).alignment = "right"
    model.use("alignRight")
    paper.question("दिनांक वाली पंक्ति (पंक्ति संख्या 5) को दाईं ओर (Align Right) संरेखित करें।", 1.66,
                   attr(b(5), "alignment", ["right"]))

    subject = b(8).text()
    b(8).format_all(bold=True, underline=True, underlineStyle="single")
    model.use("underline")
    paper.question("विषय वाली पंक्ति (पंक्ति संख्या 8) को बोल्ड तथा अंडरलाइन (Underline) करें।", 1.66,
                   text(subject, props={"bold": [True], "underline": [True]}))

    for n in range(10, 15):
        b(n).alignment = "justify"
    model.use("justify")
    paper.question("पत्र के मुख्य भाग के पैराग्राफ संख्या 10 से 14 को दोनों ओर से संरेखित (Justify) करें।", 1.66,
                   *[attr(b(n), "alignment", ["justify"]) for n in range(10, 15)])

    b(10).attrs["specialIndentMode"] = "firstLine"
    b(10).attrs["specialIndentAmount"] = "0.5in"
    model.use("paragraphDialog")
    paper.question("पैराग्राफ संख्या 10 की पहली पंक्ति में 0.5 इंच का इंडेंट (First Line Indent) दें।", 1.66,
                   attr(b(10), "specialIndentMode", ["firstLine"]),
                   attr(b(10), "specialIndentAmount", ["0.5in", "36pt"]))

    b(11).format_all(fontFamily="Nirmala UI", fontSize=13)
    model.use("fontName")
    paper.question("पैराग्राफ संख्या 11 (यूनिकोड पाठ) का फ़ॉन्ट Nirmala UI तथा फ़ॉन्ट आकार 13 करें।", 1.66,
                   text(BODY[1], props={"fontFamily": ["Nirmala UI"], "fontSize": [13]}))

    b(12).attrs["lineHeight"] = "1.5"
    model.use("lineSpacing")
    paper.question("पैराग्राफ संख्या 12 में पंक्ति अंतराल (Line Spacing) 1.5 करें।", 1.66,
                   attr(b(12), "lineHeight", regex(r"^1\.50*$")))

    b(13).format_phrase("हिंदी पखवाड़े", bold=True, italic=True)
    model.use("italic")
    paper.question("पैराग्राफ संख्या 13 में \"हिंदी पखवाड़े\" शब्दों को बोल्ड तथा इटैलिक (Italic) करें।", 1.66,
                   text("हिंदी पखवाड़े", props={"bold": [True], "italic": [True]}))

    b(14).attrs["marginLeft"] = "36pt"
    b(14).attrs["marginRight"] = "36pt"
    paper.question("पैराग्राफ संख्या 14 को बाईं तथा दाईं ओर से 0.5 इंच इंडेंट (Left और Right Indent) करें।", 1.66,
                   attr(b(14), "marginLeft", ["36pt", "0.5in"]), attr(b(14), "marginRight", ["36pt", "0.5in"]))

    for n in (15, 16, 17):
        b(n).alignment = "right"
    paper.question("पंक्ति संख्या 15 से 17 (भवदीय, अधिकारी का नाम तथा पदनाम) को दाईं ओर संरेखित करें।", 1.66,
                   *[attr(b(n), "alignment", ["right"]) for n in (15, 16, 17)])

    b(16).format_all(bold=True)
    paper.question("अधिकारी के नाम वाली पंक्ति (पंक्ति संख्या 16) को बोल्ड करें।", 1.66,
                   words(b(16), {"bold": [True]}))

    for n in (19, 20):
        b(n).format_all(fontSize=10)
    paper.question("प्रतिलिपि वाली पंक्तियों (पंक्ति संख्या 19 और 20) का फ़ॉन्ट आकार 10 करें।", 1.66,
                   text(b(19).text(), props={"fontSize": [10]}), text(b(20).text(), props={"fontSize": [10]}))

    model.footer([full_run("1", field="page-number|bottom|center")], alignment="center")
    model.use("pageNumber")
    paper.question("पृष्ठ के नीचे मध्य में पृष्ठ संख्या (Page Number) डालें।", 1.66,
                   run({"field": regex(r"^page-number")}, kind="footer"),
                   any_of(run({"field": ["page-number|bottom|center"]}, kind="footer"),
                          {"rule": "value", "target": "blocks.0.alignment", "kind": "footer", "place": 0,
                           "spec": ["center"]}))

    model.layout["maxWidth"] = "794px"
    model.layout["aspectRatio"] = "21 / 29.7"
    model.layout["padding"] = "25.4mm 25.4mm 25.4mm 25.4mm"
    model.use("pageSize", "margins")
    paper.question("पृष्ठ का आकार (Size) A4 करें तथा चारों ओर के मार्जिन 1 इंच निर्धारित करें।", 1.76,
                   page("maxWidth", ["794px"]), page("aspectRatio", ["21 / 29.7"]),
                   page("padding", regex(r"^25\.4mm( 25\.4mm){3}$|^25\.4mm$")))

    return paper.build(m, model)
