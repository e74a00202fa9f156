// The show state of an object: shown or hidden.
#pragma once

enum KVRShowAttribut { KVRShowAttr = 0, KVRNoShowAttr = 1 };
