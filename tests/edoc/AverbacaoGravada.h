#pragma once
// An insurance endorsement that records which CT-e each run was asked for.
#include "db/Query.h"
#include "edoc/U_eDoc_Averbacao.h"

#include <QList>

class AverbacaoGravada : public IAverbacaoSeguroCTe {
public:
    void averbarSeguroCTe(TQuery *selecao) override
    {
        QList<int> ids;
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            ids << selecao->FieldByName("ID_CTE")->AsInteger();
        chamadas << ids;
    }
    QList<QList<int>> chamadas;
};
