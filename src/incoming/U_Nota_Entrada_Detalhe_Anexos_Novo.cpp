#include "incoming/U_Nota_Entrada_Detalhe_Anexos_Novo.h"

#include "db/DataSource.h"
#include "finance/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "module/U_NOVRA_Controles.h"

TF_Nota_Entrada_Detalhe_Anexos_Novo *F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Anexos_Novo::TF_Nota_Entrada_Detalhe_Anexos_Novo(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Anexos_Novo"));
    SetCaption(QStringLiteral("Detalhes Anexos"));
    const CamposAnexo campos = MontaCamposAnexo(Panel_Client, "B_Anexo", "edtDescricao");
    edtArquivo = campos.arquivo;
    B_Anexo = campos.botao;
    B_Anexo->setToolTip(QStringLiteral("Anexar arquivo"));
    edtDescricao = campos.descricao;
    B_Anexo->OnClick = [this](QObject *s) { B_AnexoClick(s); };
    FirstTabField = edtArquivo;
    resize(560, 240);
}

TF_Nota_Entrada_Detalhe_Anexos_Novo::~TF_Nota_Entrada_Detalhe_Anexos_Novo()
{
    if (F_Nota_Entrada_Detalhe_Anexos_Novo == this)
        F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::Liga(TDataSource *anexos)
{
    edtArquivo->SetDataSource(anexos);
    edtArquivo->SetDataField(QStringLiteral("NOME_ARQUIVO"));
    edtDescricao->SetDataSource(anexos);
    edtDescricao->SetDataField(QStringLiteral("DESCRICAO"));
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::FormShow()
{
    arquivoAnexado.clear();
    FocaControle(edtArquivo);
    TF_DetailGrid5::FormShow();
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::B_AnexoClick(QObject *)
{
    if (EscolheArquivoAnexo(MainTable, arquivoAnexado))
        FocaControle(edtDescricao);
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::B_NovoClick(QObject *sender)
{
    FocaControle(edtArquivo);
    TF_DetailGrid5::B_NovoClick(sender);
}
