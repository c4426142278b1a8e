/*
 * Registers a boss whose only interface is the comment extractor.
 */
#include "components/pageitems/eps/EPSID.h"
#include "host/core/BossTable.h"

static const BossTable kBosses{
    Boss(kCommentExtractorBoss, {{IID_ICOMMENTEXTRACTOR, kCommentExtractorImpl}}),
};
