/*
 * Edits one follow-up comment through the data source its caller hands in: the text and the date
 * are bound to columns, the check box is not. FormShow therefore derives the tick from whether the
 * record already has a date, and a click on the box changes only the lock on the date edit. Both
 * go through HabilitaData.
 */
#include "finance/receivables/U_Acompanhamento_Titulo_Receber.h"

#include "db/DataSource.h"

#include <QGridLayout>

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(QWidget *owner, TDataSource *comentarios) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_Acompanhamento_Titulo_Receber"));
    SetCaption(QStringLiteral("Acompanhamento de Cobrança"));
    auto *g = new QGridLayout(Panel_Client);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Comentários")), 0, 0, 1, 2);
    DBRichEdit1 = new TDBMemo(Panel_Client);
    DBRichEdit1->setObjectName(QStringLiteral("DBRichEdit1"));
    DBRichEdit1->SetDataSource(comentarios);
    DBRichEdit1->SetDataField(QStringLiteral("COMENTARIO"));
    g->addWidget(DBRichEdit1, 1, 0, 1, 2);
    cbProxAcompanhamento = new TCheckBox(Panel_Client, QStringLiteral("Próximo Acompanhamento em"));
    cbProxAcompanhamento->setObjectName(QStringLiteral("cbProxAcompanhamento"));
    cbProxAcompanhamento->OnClick = [this](QObject *) { cbProxAcompanhamentoClick(); };
    g->addWidget(cbProxAcompanhamento, 2, 0);
    DBEDATA_PROX_OCORRENCIA = new TcxDBDateEdit(Panel_Client);
    DBEDATA_PROX_OCORRENCIA->setObjectName(QStringLiteral("DBEDATA_PROX_OCORRENCIA"));
    DBEDATA_PROX_OCORRENCIA->SetDataSource(comentarios);
    DBEDATA_PROX_OCORRENCIA->SetDataField(QStringLiteral("DATA_PROX_OCORRENCIA"));
    g->addWidget(DBEDATA_PROX_OCORRENCIA, 2, 1);
    FirstTabField = DBRichEdit1;
    resize(560, 320);
}

void TF_Acompanhamento_Titulo_Receber::HabilitaData(bool habilita)
{
    DBEDATA_PROX_OCORRENCIA->setEnabled(habilita);
    // The colour follows the lock, so a locked date looks like part of the panel.
    SetColor(DBEDATA_PROX_OCORRENCIA, habilita ? clr::clWindow : clr::clBtnFace);
}

void TF_Acompanhamento_Titulo_Receber::FormShow()
{
    TF_DetailGrid5::FormShow();
    // Without a MainTable the date counts as absent: the box starts clear and the edit locked.
    const bool comData = MainTable && !MainTable->FieldByName(QStringLiteral("DATA_PROX_OCORRENCIA"))->IsNull();
    cbProxAcompanhamento->SetChecked(comData);
    // Set here directly, so the lock is right whether or not SetChecked raises the click handler.
    HabilitaData(comData);
}

// Clearing the tick keeps the date: only the edit is locked.
void TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick() { HabilitaData(cbProxAcompanhamento->Checked()); }
