#pragma once
// The item editor with the tax recomputation recorded instead of run when a case asks (the flags
// it was given, in order) and the DIFAL refresh counted.
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include <vector>

class EditorRecalculoGravado : public TF_Nota_Entrada_Detalhe_Item_Novo {
public:
    using TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo;
    // base, value, IPI base, IPI value, PIS/COFINS base, ISS base, PIS, COFINS, ISS, exemption
    using Flags = std::vector<bool>;
    void verifica_situacao(const QString &icms, const QString &ipi, const QString &pis, bool a, bool b, bool c, bool d, bool e, bool f, bool g, bool h,
                           bool i, bool j) override
    {
        if (gravaVerificacao)
            verificacoes.push_back({a, b, c, d, e, f, g, h, i, j});
        else
            TF_Nota_Entrada_Detalhe_Item_Novo::verifica_situacao(icms, ipi, pis, a, b, c, d, e, f, g, h, i, j);
    }
    void AtualizaDiferencialAliquota() override { ++difal; }
    // The item's DIFAL is the server's, read by the rules the cases leave out.
    void RecalculaDiferencialAliquota() override { ++difalItem; }
    bool gravaVerificacao = false;
    std::vector<Flags> verificacoes;
    int difal = 0;
    int difalItem = 0;
};
