#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"

#include <cmath>

TF_Nota_Entrada_Detalhe_Item_Novo *F_Nota_Entrada_Detalhe_Item_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Novo"));
    SetCaption(QStringLiteral("Detalhes Item Entrada"));
}

TF_Nota_Entrada_Detalhe_Item_Novo::~TF_Nota_Entrada_Detalhe_Item_Novo()
{
    if (F_Nota_Entrada_Detalhe_Item_Novo == this)
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::configurarCampoDesconto(const QString &salva, double desconto, double item)
{
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    if (!d || !d->MainTable || !d->MainTable->Active())
        return false;
    TQuery *nota = d->MainTable;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(SUM(I.VALOR_DESCONTO_ITEM), 0) FROM NOVRA_MAT.ITEM_ENTRADA I\n"
                                         " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                         "   AND (I.SEQUENCIAL_ITEM_ENTRADA <> :ITEM OR :ITEM = 0)"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(nota->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q->ParamByName(QStringLiteral("ITEM"))->SetAsFloat(item);
    q->Open();
    const double total = q->Fields(0)->AsFloat() + desconto;
    // Amounts of two places: a total under half a cent is none.
    const bool livre = std::fabs(total) < 0.005;
    d->DBEdtDescontos->setEnabled(livre);
    SetColor(d->DBEdtDescontos, livre ? clr::clWhite : clr::clMenu);
    if (salva == QLatin1String("S")) {
        if (nota->State() != TDataSetState::dsEdit && nota->State() != TDataSetState::dsInsert)
            nota->Edit();
        nota->FieldByName(QStringLiteral("DESCONTOS"))->SetAsFloat(total);
    }
    return livre;
}
