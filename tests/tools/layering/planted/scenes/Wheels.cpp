// A planted outside-library include outside the role that wraps it.
#include <btBulletDynamicsCommon.h>
#include "jobs/Runner.h"
