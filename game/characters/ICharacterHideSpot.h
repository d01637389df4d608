// A hiding place for shy characters (a bush, a rock).
#pragma once

#include <string>

namespace game {

class IHideableCharacter;

class ICharacterHideSpot {
public:
    virtual ~ICharacterHideSpot() = default;
    // Its object's name.
    virtual std::string GetName() const = 0;
    virtual bool CanHideCharacter() const = 0;
    virtual void HideCharacter(IHideableCharacter& character) = 0;
    virtual void RemoveCharacterFromHiding(IHideableCharacter& character) = 0;
};

}  // namespace game
