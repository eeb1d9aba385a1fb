/*
 * Adapts the shared attachment editor to the incoming invoice: the base form supplies the file
 * button and description box, and this form keeps pointers to them and lets the button choose a
 * file.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Anexos_Novo.h"

TF_Nota_Entrada_Detalhe_Anexos_Novo *F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Anexos_Novo::TF_Nota_Entrada_Detalhe_Anexos_Novo(QWidget *owner) : TF_Anexo_Detalhe(owner, "B_Anexo", "edtDescricao")
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Anexos_Novo"));
    SetCaption(QStringLiteral("Detalhes Anexos"));
    B_Anexo = m_botaoArquivo;
    edtDescricao = m_descricao;
    B_Anexo->OnClick = [this](QObject *s) { B_AnexoClick(s); };
    resize(560, 240);
}

TF_Nota_Entrada_Detalhe_Anexos_Novo::~TF_Nota_Entrada_Detalhe_Anexos_Novo()
{
    // Destroying another instance must leave the global pointer alone.
    if (F_Nota_Entrada_Detalhe_Anexos_Novo == this)
        F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::B_AnexoClick(QObject *) { escolheArquivo(); }
