// The editor's game object: the engine makes it through OurGame and calls its Tick once per frame,
// where the editor's play keys are handled.
#pragma once

#include "engine/Engine.h"

class EditorGame : public EngineGame
{
public:
    EditorGame();
    ~EditorGame() override;
    void Tick() override;
};

EngineGame* CreateEditorGame();
// The engine system's current game object, or null while there is no engine or no game yet.
EngineGame* GetCurrentEngineGame();

// One step of the demo player's speed (+1 for numpad plus, -1 for minus). The speed is kept in
// whole tenths, so the steps and limits (0.5 to 4.0) hold exactly whatever float error it carries.
// Returns the speed's percentage after the step.
int StepDemoPlaySpeed(DemoRecording2& demo, int direction);
