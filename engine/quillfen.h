#ifndef QF_QUILLFEN_H
#define QF_QUILLFEN_H

// The whole engine in one include: every public header, subsystem by
// subsystem, for games that would rather not pick headers one by one.

#include "quillfen/core/CommandLine.h"
#include "quillfen/core/Config.h"
#include "quillfen/core/DataFiles.h"
#include "quillfen/core/Environment.h"
#include "quillfen/core/GameManager.h"
#include "quillfen/core/LogManager.h"
#include "quillfen/core/Manager.h"
#include "quillfen/core/Splash.h"
#include "quillfen/core/TextHelpers.h"

#include "quillfen/world/Box.h"
#include "quillfen/world/Event.h"
#include "quillfen/world/EventCollision.h"
#include "quillfen/world/EventKeyboard.h"
#include "quillfen/world/EventMouse.h"
#include "quillfen/world/EventOut.h"
#include "quillfen/world/EventStep.h"
#include "quillfen/world/EventTimer.h"
#include "quillfen/world/EventView.h"
#include "quillfen/world/Geometry.h"
#include "quillfen/world/Object.h"
#include "quillfen/world/ObjectList.h"
#include "quillfen/world/Position.h"
#include "quillfen/world/SceneGraph.h"
#include "quillfen/world/Timer.h"
#include "quillfen/world/WorldManager.h"

#include "quillfen/graphics/Cell.h"
#include "quillfen/graphics/Color.h"
#include "quillfen/graphics/GraphicsManager.h"
#include "quillfen/graphics/InputListener.h"
#include "quillfen/graphics/InputManager.h"
#include "quillfen/graphics/InputSource.h"
#include "quillfen/graphics/Justification.h"
#include "quillfen/graphics/Rgba.h"
#include "quillfen/graphics/Utf8.h"

#include "quillfen/resources/CodePage437.h"
#include "quillfen/resources/Frame.h"
#include "quillfen/resources/Music.h"
#include "quillfen/resources/ResourceManager.h"
#include "quillfen/resources/Sound.h"
#include "quillfen/resources/Sprite.h"
#include "quillfen/resources/XpFile.h"

#include "quillfen/hud/TextView.h"
#include "quillfen/hud/ViewObject.h"

#include "quillfen/serialization/KeyValueText.h"
#include "quillfen/serialization/Match.h"

#include "quillfen/replay/ReplayManager.h"

// Everything of the engine: managers, objects, events, resources, the
// heads-up display, and recording and replaying sessions.
namespace qf {}

#endif
