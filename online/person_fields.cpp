/*
 * Fills a Person's public fields from an answer object, overwriting old values and leaving gid,
 * heights and times alone.
 */
#include "online/person_fields.h"

namespace zubrel {

void readPersonFields(const protocol::JsonObject& object, Person& person) {
    person.uid = object.text("uid");
    person.name = object.text("name");
    person.rank = object.text("rank");
    person.nationality = object.text("nationality");
    person.icon = object.text("icon");
    person.cupSeq = object.text("cup_seq");
}

}  // namespace zubrel
