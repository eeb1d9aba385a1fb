// The import form's side panels of the category: the received document's preview.
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ligaPaineis()
{
    btnPreview->OnClick = [this](QObject *s) { btnPreviewClick(s); };
}

// The key is the bound document's, checked when it was loaded; the opener's key is never used.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnPreviewClick(QObject *) { importacao_xml::MostraDanfeDocumento(ChaveAcessoNFe); }
