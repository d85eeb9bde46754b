from wordpaper import (Matter, Model, Paper, attr, full_run, new_table, page, page_break, regex, table, text,
                       words)

INSTRUCTIONS = ("1. दिए गए लेख को प्रश्नों के अनुसार फ़ॉर्मेट करें। शीर्षक पैराग्राफ संख्या 1 है।"
                "\r\n2. पैराग्राफ संख्या 2 और 4 **कृतिदेव 010** फ़ॉन्ट में हैं; शेष पाठ यूनिकोड में है।"
                "\r\n3. पेज ब्रेक और तालिका वाले प्रश्न लेख के अंत में करें; तालिका का पाठ **यूनिकोड** में टाइप करें।"
                "\r\n4. कार्य पूरा होने पर **Submit** बटन दबाएँ।")

HEADING = "योग: स्वस्थ जीवन का आधार"
P2 = ("योग भारत की प्राचीन परंपरा का एक अमूल्य उपहार है। यह शरीर और मन, विचार और कर्म तथा मनुष्य और प्रकृति के "
      "बीच सामंजस्य स्थापित करता है। नियमित योगाभ्यास से शरीर लचीला बनता है और मन शांत रहता है।")
P3 = ("संयुक्त राष्ट्र महासभा ने वर्ष 2014 में 21 जून को अंतरराष्ट्रीय योग दिवस के रूप में मनाने का प्रस्ताव पारित "
      "किया। तब से हर वर्ष विश्व के अनेक देशों में लाखों लोग इस दिन सामूहिक योगाभ्यास करते हैं।")
P4 = ("आज की भागदौड़ भरी जीवनशैली में तनाव, मोटापा, मधुमेह और उच्च रक्तचाप जैसी समस्याएँ आम हो गई हैं। योग और "
      "प्राणायाम इन रोगों की रोकथाम में सहायक सिद्ध हुए हैं।")
P5 = "योगाभ्यास सदा खाली पेट और खुले, हवादार स्थान पर करना चाहिए।"
P6 = "प्रारंभ में कठिन आसन किसी प्रशिक्षित योग शिक्षक की देखरेख में ही करें।"
P7 = "अभ्यास के बाद कुछ समय शवासन में विश्राम अवश्य करें।"


def build():
    m = Matter("Hindi", "Mangal", 12)
    m.p(HEADING, align="left")
    m.p(P2, align="left", kd=True)
    m.p(P3, align="left")
    m.p(P4, align="left", kd=True)
    m.p(P5, align="left")
    m.p(P6, align="left")
    m.p(P7, align="left")

    model = Model(m)
    b = model.block
    paper = Paper("efficiency-test-5", "EFFICIENCY TEST 5", "Hindi", INSTRUCTIONS)

    b(1).format_all(bold=True, fontSize=18)
    model.use("bold", "fontSize")
    paper.question("शीर्षक को बोल्ड करें तथा उसका फ़ॉन्ट आकार 18 करें।", 1.66,
                   text(HEADING, props={"bold": [True], "fontSize": [18]}))

    b(1).alignment = "center"
    b(1).attrs["backgroundColor"] = "rgb(255, 192, 0)"
    model.use("alignCenter", "shading")
    paper.question("शीर्षक को मध्य में संरेखित करें तथा उस पर नारंगी (Orange, Standard Colors) रंग की शेडिंग लगाएँ।", 1.66,
                   attr(b(1), "alignment", ["center"]), attr(b(1), "backgroundColor", ["rgb(255, 192, 0)"]))

    b(2).alignment = "justify"
    model.use("justify")
    paper.question("पैराग्राफ संख्या 2 को Justify करें।", 1.66, attr(b(2), "alignment", ["justify"]))

    b(2).attrs["lineHeight"] = "2"
    model.use("lineSpacing")
    paper.question("पैराग्राफ संख्या 2 में पंक्ति अंतराल (Line Spacing) 2.0 करें।", 1.66,
                   attr(b(2), "lineHeight", regex(r"^2(\.0+)?$")))

    phrase = "अंतरराष्ट्रीय योग दिवस"
    b(3).format_phrase(phrase, italic=True, bold=True)
    model.use("italic")
    paper.question("पैराग्राफ संख्या 3 में \"" + phrase + "\" शब्दों को बोल्ड तथा इटैलिक करें।", 1.66,
                   text(phrase, props={"bold": [True], "italic": [True]}))

    b(3).attrs["marginLeft"] = "54pt"
    b(3).attrs["marginRight"] = "54pt"
    model.use("paragraphDialog")
    paper.question("पैराग्राफ संख्या 3 को बाईं और दाईं ओर से 0.75 इंच इंडेंट करें।", 1.66,
                   attr(b(3), "marginLeft", ["54pt", "0.75in"]), attr(b(3), "marginRight", ["54pt", "0.75in"]))

    b(4).format_all(bold=True, underline=True, underlineStyle="single")
    model.use("underline")
    paper.question("पैराग्राफ संख्या 4 (कृतिदेव पाठ) को बोल्ड तथा अंडरलाइन करें।", 1.66,
                   words(b(4), {"bold": [True], "underline": [True]}))

    for n in (5, 6, 7):
        b(n).type = "list-item"
        b(n).attrs = {"marginLeft": "0pt", "marginRight": "0pt", "lineHeight": "1.15", "marginTop": "0pt",
                      "marginBottom": "8pt", "listStyle": "bullet-arrow"}
    model.use("bullets")
    paper.question("पैराग्राफ संख्या 5, 6 और 7 को तीर वाले बुलेट (Arrow bullets) की सूची में बदलें।", 1.66,
                   *[attr(b(n), "type", ["list-item"]) for n in (5, 6, 7)],
                   *[attr(b(n), "listStyle", ["bullet-arrow"]) for n in (5, 6, 7)])

    for n in (5, 6, 7):
        b(n).format_all(fontSize=13)
    paper.question("पैराग्राफ संख्या 5, 6 और 7 का फ़ॉन्ट आकार 13 करें।", 1.66,
                   *[text(t, props={"fontSize": [13]}) for t in (P5, P6, P7)])

    model.header([full_run("अंतरराष्ट्रीय योग दिवस - 21 जून", fontFamily="Mangal", fontSize=12)], alignment="right")
    model.use("header")
    paper.question("हेडर में \"अंतरराष्ट्रीय योग दिवस - 21 जून\" लिखकर उसे दाईं ओर संरेखित करें।", 1.66,
                   text("अंतरराष्ट्रीय योग दिवस - 21 जून", kind="header"),
                   {"rule": "value", "target": "blocks.0.alignment", "kind": "header", "place": 0,
                    "spec": ["right"]})

    brk = model.append(page_break())
    model.use("pageBreak")
    paper.question("लेख के अंतिम पैराग्राफ के बाद पेज ब्रेक (Page Break) डालें ताकि तालिका नए पृष्ठ पर आए।", 1.66,
                   attr(brk, "type", ["page-break"]))

    rows = [["आसन", "मुख्य लाभ"],
            ["ताड़ासन", "शरीर की मुद्रा में सुधार"],
            ["भुजंगासन", "रीढ़ की हड्डी में लचीलापन"],
            ["वज्रासन", "पाचन शक्ति में वृद्धि"],
            ["शवासन", "तनाव से मुक्ति"]]
    tbl = model.append(new_table(rows, "Mangal", 12))
    model.use("insertTable")
    paper.question("नए पृष्ठ पर 2 कॉलम और 5 पंक्तियों की तालिका बनाएँ। पहली पंक्ति में \"आसन\" और \"मुख्य लाभ\" लिखें तथा "
                   "शेष पंक्तियों में ये प्रविष्टियाँ भरें: ताड़ासन - शरीर की मुद्रा में सुधार; भुजंगासन - रीढ़ की हड्डी "
                   "में लचीलापन; वज्रासन - पाचन शक्ति में वृद्धि; शवासन - तनाव से मुक्ति।", 1.66,
                   table(columns=2, row_count=5, header_at={"0": "आसन", "1": "मुख्य लाभ"}),
                   text("भुजंगासन", kind="table"), text("तनाव से मुक्ति", kind="table"))

    tbl.attrs["tableLayout"] = "window"
    paper.question("तालिका को AutoFit Window के द्वारा पूरे पृष्ठ की चौड़ाई में फैलाएँ।", 1.66,
                   table(attrs={"tableLayout": ["window"]}))

    for cell in tbl.attrs["cellFormats"][0]:
        cell["bold"] = True
    for r in tbl.runs[:2]:
        r["bold"] = True
    model.use("bold")
    paper.question("तालिका की पहली पंक्ति को बोल्ड करें।", 1.66, table(cell_props={"bold": [True]}, only_row=0))

    model.layout["watermark"] = "स्वस्थ भारत"
    model.layout.update({"watermarkFont": "Calibri", "watermarkSize": "auto", "watermarkColor": "C0C0C0",
                         "watermarkSemitransparent": "true", "watermarkLayout": "diagonal"})
    model.use("watermark")
    paper.question("पृष्ठ पर \"स्वस्थ भारत\" शब्दों का वॉटरमार्क लगाएँ।", 1.76, page("watermark", ["स्वस्थ भारत"]))

    return paper.build(m, model)
