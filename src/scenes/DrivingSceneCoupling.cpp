/*
 * Builds the reversing guide with its line on the road and its text panel, and the button that
 * changes the camera view. The guide component is only handed references to the line, panel and
 * label; both line and panel start hidden. The camera button is independent of the guide and needs
 * no reference to a camera at build time.
 */
#include "scenes/DrivingSceneCoupling.h"

#include "jobs/ReversingGuide.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitive.h"
#include "platform/ui/UIFactory.h"
#include "scenes/ChaseCamera.h"
#include "scenes/MenuScene.h"

using engine::UIFactory;
using engine::UIPlace;

void AddCouplingAids(engine::Scene& scene, engine::Transform& canvasRoot) {
    engine::GameObject* guideObject = scene.CreateGameObject("ReversingGuide");
    auto* guide = guideObject->AddComponent<ReversingGuide>();

    engine::GameObject* line = engine::CreatePrimitive(scene, engine::PrimitiveType::Cube, "GuideLine");
    // An unlit colour keeps the line the same bright yellow whatever the light in the scene.
    line->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Material::Create("Unlit/Color", "GuideLine", {1.0f, 0.85f, 0.1f, 1}));
    line->SetActive(false);
    guide->Line = engine::Ref<engine::Transform>(&line->transform());

    // Left, between the radar and the steering controls: the bottom centre holds the engine,
    // doors and radio, the right side the speedometer, the Attach button and the pedals.
    engine::Image* panel = UIFactory::CreatePanel(canvasRoot, "ReversingGuidePanel",
                                                  UIPlace::At({0, 0}, {30, 250}, {660, 170}), UIFactory::kPanelColor);
    // The readout starts empty; the guide receives the label below and the panel separately, so
    // the text and its visibility can be changed independently.
    engine::Text* label = UIFactory::CreateText(panel->transform(), "Readout", "", 28, UIPlace::Stretch(8));
    label->alignment = engine::TextAnchor::MiddleLeft;
    panel->gameObject().SetActive(false);
    guide->Panel = engine::Ref<engine::GameObject>(&panel->gameObject());
    guide->Label = engine::Ref<engine::Text>(label);

    engine::Button* camera =
        menuui::LocalizedButton(canvasRoot, "CameraButton", "camera", UIPlace::At({0, 1}, {270, -85}, {220, 80}));
    // The camera is looked up at each press, so the button works whatever the order of building,
    // and a press without a chase camera does nothing.
    camera->onClick.AddPersistentListener([] {
        if (ChaseCamera* c = engine::FindObjectOfType<ChaseCamera>()) c->CycleView();
    });
}
