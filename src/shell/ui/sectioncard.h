#pragma once

#include "shell/section.h"
#include "shell/ui/linkcard.h"

namespace lekhora::shell {

// A home-screen card: the section's icon, its label as heading, a line of text and "Open →".
// The whole card is the link: click, Enter or Space opens it.
class SectionCard : public LinkCard {
    Q_OBJECT
public:
    SectionCard(Section section, const QString& text, QWidget* parent = nullptr);
    Section section() const { return section_; }

protected:
    void applyStyle() override;

private:
    Section section_;
};

} // namespace lekhora::shell
