from wordpaper import Matter, Model, Paper, any_of, attr, full_run, kruti, page, regex, text, two_rules, words

INSTRUCTIONS = ("1. दिए गए अनुच्छेदों को प्रश्नों में दिए गए निर्देशों के अनुसार फ़ॉर्मेट करें। शीर्षक पैराग्राफ संख्या 1 है।"
                "\r\n2. पैराग्राफ संख्या 2, 4 और 6 **कृतिदेव 010** फ़ॉन्ट में तथा शेष पैराग्राफ **यूनिकोड** में हैं।"
                "\r\n3. पाठ को न तो बदलें और न ही दोबारा टाइप करें।"
                "\r\n4. कार्य पूरा होने पर **Submit** बटन दबाएँ।")

HEADING = "स्वच्छ भारत अभियान"
P2 = ("महात्मा गांधी का सपना था कि भारत एक स्वच्छ देश बने। इसी सपने को साकार करने के लिए 2 अक्टूबर, 2014 को "
      "स्वच्छ भारत अभियान की शुरुआत की गई। इस अभियान का उद्देश्य देश के प्रत्येक गाँव और शहर को खुले में शौच से "
      "मुक्त करना तथा ठोस कचरे का वैज्ञानिक ढंग से प्रबंधन करना है।")
P3 = ("अभियान के अंतर्गत ग्रामीण क्षेत्रों में करोड़ों शौचालयों का निर्माण कराया गया। विद्यालयों में छात्र और छात्राओं के "
      "लिए अलग-अलग शौचालय बनाए गए, जिससे बालिकाओं की उपस्थिति में उल्लेखनीय वृद्धि हुई।")
P4 = ("स्वच्छता केवल सरकार का दायित्व नहीं है। जब तक प्रत्येक नागरिक अपने घर, गली और कार्यालय को साफ रखने का "
      "संकल्प नहीं लेगा, तब तक यह अभियान पूरी तरह सफल नहीं हो सकता।")
P5 = ("गीले और सूखे कचरे को अलग-अलग रखना, प्लास्टिक का कम से कम प्रयोग करना और सार्वजनिक स्थानों पर गंदगी न "
      "फैलाना ऐसी छोटी आदतें हैं जो बड़े परिवर्तन ला सकती हैं।")
P6 = ("आइए, हम सब मिलकर यह संकल्प लें कि हम न गंदगी करेंगे और न किसी को करने देंगे। स्वच्छ भारत ही स्वस्थ "
      "भारत की नींव है।")


def build():
    m = Matter("Hindi", "Mangal", 12)
    m.p(HEADING, align="left")
    m.p(P2, align="left", kd=True)
    m.p(P3, align="left")
    m.p(P4, align="left", kd=True)
    m.p(P5, align="left")
    m.p(P6, align="left", kd=True)

    model = Model(m)
    b = model.block
    paper = Paper("efficiency-test-2-hindi", "EFFICIENCY TEST 2", "Hindi", INSTRUCTIONS)

    b(1).format_all(bold=True, fontSize=18)
    model.use("bold", "fontSize")
    paper.question("शीर्षक \"स्वच्छ भारत अभियान\" को बोल्ड करें तथा उसका फ़ॉन्ट आकार 18 करें।", 1.66,
                   text(HEADING, block=b(1), props={"bold": [True], "fontSize": [18]}))

    b(1).alignment = "center"
    model.use("alignCenter")
    paper.question("शीर्षक को पृष्ठ के मध्य (Center) में संरेखित करें।", 1.66, attr(b(1), "alignment", ["center"]))

    b(1).format_all(color="FF0000")
    model.use("fontColor")
    paper.question("शीर्षक का फ़ॉन्ट रंग लाल (Red) करें।", 1.66,
                   text(HEADING, block=b(1), props={"color": ["FF0000"]}))

    b(2).alignment = "justify"
    model.use("justify")
    paper.question("पैराग्राफ संख्या 2 को Justify करें।", 1.66, attr(b(2), "alignment", ["justify"]))

    b(2).format_all(fontSize=16)
    paper.question("पैराग्राफ संख्या 2 (कृतिदेव पाठ) का फ़ॉन्ट आकार 16 करें।", 1.66,
                   words(b(2), {"fontSize": [16]}))

    b(3).format_all(italic=True)
    model.use("italic")
    paper.question("पैराग्राफ संख्या 3 को इटैलिक (Italic) करें।", 1.66, text(P3, props={"italic": [True]}))

    b(3).attrs["lineHeight"] = "2"
    model.use("lineSpacing")
    paper.question("पैराग्राफ संख्या 3 में पंक्ति अंतराल (Line Spacing) 2.0 करें।", 1.66,
                   attr(b(3), "lineHeight", regex(r"^2(\.0+)?$")))

    b(4).format_all(underline=True, underlineStyle="double")
    model.use("underline")
    paper.question("पैराग्राफ संख्या 4 में डबल अंडरलाइन (Double Underline) लगाएँ।", 1.66,
                   words(b(4), {"underline": [True], "underlineStyle": ["double"]}))

    b(4).attrs["marginLeft"] = "72pt"
    model.use("paragraphDialog")
    paper.question("पैराग्राफ संख्या 4 को बाईं ओर से 1 इंच इंडेंट (Left Indent) करें।", 1.66,
                   attr(b(4), "marginLeft", ["72pt", "1in"]))

    phrase = "प्लास्टिक का कम से कम प्रयोग करना"
    b(5).format_phrase(phrase, highlight="FFFF00")
    model.use("highlightColor")
    paper.question("पैराग्राफ संख्या 5 में \"" + phrase + "\" शब्दों को पीले (Yellow) रंग से हाइलाइट करें।", 1.66,
                   text(phrase, props={"highlight": ["FFFF00", "yellow"]}))

    b(5).attrs["backgroundColor"] = "rgb(222, 235, 247)"
    model.use("shading")
    paper.question("पैराग्राफ संख्या 5 में \"Blue, Accent 1, Lighter 80%\" रंग की शेडिंग (Shading) लगाएँ।", 1.66,
                   attr(b(5), "backgroundColor", ["rgb(222, 235, 247)"]))

    b(6).attrs["specialIndentMode"] = "firstLine"
    b(6).attrs["specialIndentAmount"] = "0.5in"
    b(6).attrs["marginTop"] = "12pt"
    paper.question_rules("पैराग्राफ संख्या 6 की पहली पंक्ति में 0.5 इंच का इंडेंट दें तथा पैराग्राफ से पहले 12 pt का "
                         "अंतराल (Spacing Before) रखें।", 1.66,
                         two_rules([attr(b(6), "specialIndentMode", ["firstLine"]),
                                    attr(b(6), "specialIndentAmount", ["0.5in", "36pt"])],
                                   [attr(b(6), "marginTop", ["12pt"])], 1.66))

    model.header([full_run("स्वच्छता ही सेवा", fontFamily="Mangal", fontSize=12)], alignment="center")
    model.use("header")
    paper.question("पृष्ठ के हेडर (Header) में \"स्वच्छता ही सेवा\" लिखें (यूनिकोड में, या कृतिदेव 010 फ़ॉन्ट में "
                   "कृतिदेव कुंजियों से)।", 1.66,
                   any_of(text("स्वच्छता ही सेवा", kind="header"),
                          text(kruti("स्वच्छता ही सेवा"), kind="header", case=True,
                               props={"fontFamily": ["Kruti Dev 010"]})))

    model.layout["border"] = "3px double rgb(0, 112, 192)"
    model.use("pageBorders")
    paper.question_rules("पृष्ठ पर नीले (Blue) रंग की डबल लाइन वाली बॉक्स पेज बॉर्डर (Page Border) लगाएँ।", 1.66,
                         two_rules([page("border", regex(r"\bdouble\b"))],
                                   [page("borderSides", ["bottom,left,right,top"]),
                                    page("border", regex(r"(#0070C0|rgb\(0, 112, 192\))"))], 1.66))

    model.layout["watermark"] = "स्वच्छ भारत"
    model.layout.update({"watermarkFont": "Calibri", "watermarkSize": "auto", "watermarkColor": "C0C0C0",
                         "watermarkSemitransparent": "true", "watermarkLayout": "diagonal"})
    model.use("watermark")
    paper.question("पृष्ठ पर \"स्वच्छ भारत\" शब्दों का वॉटरमार्क (Watermark) लगाएँ; वॉटरमार्क का पाठ यूनिकोड में "
                   "टाइप करें।", 1.76,
                   page("watermark", ["स्वच्छ भारत"]))

    return paper.build(m, model)
