/*
 * Wires the stenography feature into the app in three steps. provideServices registers the presets
 * and a DictationPlatform. registerScreens maps each stenography route to a screen factory.
 * extendFrame starts the speech warm-up once the frame first paints.
 */
#include "steno/ui/stenoscreens.h"

#include "shell/services.h"
#include "shell/ui/screenregistry.h"
#include "steno/dictationplatform.h"
#include "steno/stenopresets.h"
#include "steno/ui/dictationscreen.h"
#include "steno/ui/qtdictationplatform.h"
#include "steno/ui/speechwarmup.h"
#include "shell/ui/appframe.h"
#include "steno/ui/stenoboardlistscreen.h"
#include "steno/ui/stenoboardpagescreen.h"
#include "steno/ui/stenohubscreen.h"
#include "steno/ui/stenopracticescreen.h"

namespace lekhora::steno::ui {

void provideServices(shell::Services& services)
{
    // Presets are registered only when a PresetCatalogue service exists.
    if (auto* presets = services.get<typing::PresetCatalogue>())
        registerStenographyPresets(*presets);
    // Qt Multimedia's GStreamer backend copes with a computer without sound devices; the other
    // backend crashes there. The choice is made at the first multimedia use, after this.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    // A DictationPlatform that is already registered is kept; otherwise a QtDictationPlatform is
    // owned by the services as the base type.
    if (!services.get<DictationPlatform>())
        services.own(std::unique_ptr<DictationPlatform>(std::make_unique<QtDictationPlatform>()));
}

void registerScreens(shell::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("/stenography"), [](const shell::ScreenContext& c) { return new StenoHubScreen(c); });
    registry.add(QStringLiteral("/stenography/practice"),
                 [](const shell::ScreenContext& c) { return new StenoPracticeScreen(c); });
    registry.add(QStringLiteral("/stenography/exams"),
                 [](const shell::ScreenContext& c) { return new StenoBoardListScreen(c); });
    // create may return nullptr after redirecting an unknown slug to the board list.
    registry.add(QStringLiteral("/stenography/exams/:slug"),
                 [](const shell::ScreenContext& c) { return StenoBoardPageScreen::create(c); });
    registry.add(QStringLiteral("/dictation/:presetId"),
                 [](const shell::ScreenContext& c) { return DictationScreen::create(c); });
}

void extendFrame(shell::AppFrame& frame, shell::Services& services)
{
    // Without a registered platform, no warm-up is scheduled.
    if (DictationPlatform* platform = services.get<DictationPlatform>())
        warmUpSpeechAfterFirstPaint(&frame, *platform);
}

} // namespace lekhora::steno::ui
