/*
 * Ties creature script classes to text names in the type registry, so that code holding only a
 * name can create the object, as AnimParams does for its state behaviours.
 */
#include "creatures/register_creatures.h"

#include "creatures/ai.h"
#include "creatures/ai_dual_target.h"
#include "creatures/ai_look.h"
#include "creatures/animal_trigger.h"
#include "creatures/archer_enemy_ai.h"
#include "creatures/attacking_animal.h"
#include "creatures/free_eagle.h"
#include "creatures/innocent_animal.h"
#include "creatures/move_to_point.h"
#include "creatures/move_towards.h"
#include "creatures/nav_way_points.h"
#include "creatures/players_animal.h"
#include "creatures/run_for_life_ai.h"
#include "creatures/serialize_way_points.h"
#include "creatures/soldier_ai.h"
#include "creatures/victim_animal.h"
#include "creatures/way_points.h"

namespace wg {

// The string is what a lookup uses, so changing one leaves scene files with the old name
// unmatched, while the C++ class can be renamed freely if its string stays. A new script type
// needs both an include above and a line here.
void registerCreatureScripts(TypeRegistry& registry) {
    registry.add<PlayersAnimal>("PlayersAnimal");
    registry.add<AttackingAnimal>("AttackingAnimal");
    registry.add<AnimalTrigger>("AnimalTrigger");
    registry.add<InnocentAnimal>("InnocentAnimal");
    registry.add<VictimAnimal>("VictimAnimal");
    registry.add<FreeEagle>("FreeEagle");
    registry.add<RunForLifeAI>("RunForLifeAI");
    registry.add<AI>("AI");
    registry.add<AI_DualTarget>("AI_DualTarget");
    registry.add<AILook>("AILook");
    registry.add<ArcherEnemyAI>("ArcherEnemyAI");
    registry.add<SoldierAI>("SoldierAI");
    // The string copies the class name exactly, lower-case first letter included.
    registry.add<moveToPoint>("moveToPoint");
    registry.add<NavWayPoints>("NavWayPoints");
    registry.add<WayPoints>("WayPoints");
    registry.add<MoveTowards>("MoveTowards");
    registry.add<SerializeWayPoints>("SerializeWayPoints");
}

}  // namespace wg
