#pragma once
// The commands of the start-up road: "AppFacade.StartUp" -> ("GameConfigRequest" when online) ->
// "enterGame", which loads "start" from the bundle "Level". "startCheckUpdate" and "checkUpdateFinish" run
// the version proxy's steps; nothing on the road sends them.
#include <functional>
#include <string>

#include "engine/core/scene_object.h"
#include "framework/app/command.h"

class StartUpCommand : public Command {
  public:
    void Execute(const std::string& notificationName, const std::any& body,
                 const std::string& notiType) override;
};

class GameConfigRequestCommand : public Command {
  public:
    void Execute(const std::string& notificationName, const std::any& body,
                 const std::string& notiType) override;
    // Would start the version check once a loaded window is shown; Execute does not use it.
    void OnWindowLoaded(engine::SceneObject& window);
};

class StartCheckUpdateCommand : public Command {
  public:
    void Execute(const std::string& notificationName, const std::any& body,
                 const std::string& notiType) override;
};

class FinishVersionUpdateCommand : public Command {
  public:
    void Execute(const std::string& notificationName, const std::any& body,
                 const std::string& notiType) override;
};

class EnterGameCommand : public Command {
  public:
    void Execute(const std::string& notificationName, const std::any& body,
                 const std::string& notiType) override;
};
