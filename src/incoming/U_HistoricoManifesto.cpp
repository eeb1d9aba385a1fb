/*
 * Shows the manifest events recorded for one access key in a read-only grid, with the answer text
 * of the grid's current row in a memo beneath it. Grid and memo hang on the same data source, so
 * moving in the grid changes the memo with no further code. The constructor sets the query up
 * without running it: the opener fills in the key first and then calls AbreHistorico.
 */
#include "incoming/U_HistoricoManifesto.h"

#include "module/U_NOVRA.h"

#include <QLabel>
#include <QVBoxLayout>

QString SqlDescricaoEventoManifesto(const QString &coluna)
{
    // QString::arg replaces each %1, so one argument serves all five tests. A number and a pair of
    // letters stand for the same event ('1' and 'CO' give one text), while 'X' has no twin. With
    // no ELSE, an unlisted code gives NULL. The expression carries no alias; the caller adds its
    // own.
    return QStringLiteral("CASE WHEN %1 IN ('1', 'CO') THEN 'Confirmação da Operação' WHEN %1 IN ('2', 'CC') THEN 'Ciência da Operação'\n"
                          "     WHEN %1 IN ('3', 'DO') THEN 'Desconhecimento' WHEN %1 IN ('4', 'OR') THEN 'Operação não Realizada'\n"
                          "     WHEN %1 = 'X' THEN 'Desacordo' END")
        .arg(coluna);
}

TF_HistoricoManifesto::TF_HistoricoManifesto(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_HistoricoManifesto"));
    SetCaption(QStringLiteral("Histórico de Manifestação do Destinatário"));
    B_Novo->setVisible(false);
    B_Grava->SetCaption(QStringLiteral("&Sincronizar"));
    B_Grava->setToolTip(QStringLiteral("Envia Ciencia da Operação para verificar situação da nota"));
    B_Grava->setVisible(false);
    // The id in the ORDER BY settles events of the same date, the higher id first. SUBSTR keeps
    // the first 512 characters of the answer, which is all the memo can show.
    Q_Historico = NovaQuery(this, QStringLiteral("Q_Historico"),
                            QStringLiteral("SELECT H.CHAVE_ACESSO, H.EVENTO, ") + SqlDescricaoEventoManifesto(QStringLiteral("H.EVENTO"))
                                    + QStringLiteral(" DESCR_EVENTO,\n"
                                                     "       H.DATA_EVENTO, H.USUARIO, H.JUSTIFICATIVA, SUBSTR(H.WEBSERVICE_RETORNO, 1, 512) WEBSERVICE_RETORNO\n"
                                                     "  FROM NOVRA_NFE.HISTORICO_MANIFESTO H\n"
                                                     " WHERE H.CHAVE_ACESSO = :chave\n"
                                                     " ORDER BY H.DATA_EVENTO DESC, H.ID_HISTORICO_MANIFESTO DESC"));
    DS_Historico = new TDataSource(this);
    DS_Historico->SetDataSet(Q_Historico);
    auto *corpo = new QVBoxLayout(Panel_Client);
    grd_Historico = new TcxGrid(Panel_Client);
    grd_Historico->setObjectName(QStringLiteral("grd_Historico"));
    view_Historico = grd_Historico->AddView();
    view_Historico->setObjectName(QStringLiteral("view_Historico"));
    view_Historico->ReadOnly = true;
    const std::pair<const char *, const char *> colunas[] = {
        {"CHAVE_ACESSO", "Chave"}, {"DESCR_EVENTO", "Evento"}, {"DATA_EVENTO", "Data Evento"}, {"USUARIO", "Usuário"}, {"JUSTIFICATIVA", "Justificativa"},
    };
    // Only CHAVE_ACESSO begins with C, so it alone is 300 wide and the others 140; a new column
    // starting with C would be wide too.
    for (const auto &c : colunas)
        view_Historico->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), c.first[0] == 'C' ? 300 : 140);
    view_Historico->ColumnsChanged();
    view_Historico->SetDataSource(DS_Historico);
    pnlRetorno = new TPanel(Panel_Client);
    pnlRetorno->setObjectName(QStringLiteral("pnlRetorno"));
    auto *retorno = new QVBoxLayout(pnlRetorno);
    retorno->addWidget(new QLabel(QStringLiteral("   Retorno Web Service"), pnlRetorno));
    mmRetorno = new TDBMemo(pnlRetorno);
    mmRetorno->setObjectName(QStringLiteral("mmRetorno"));
    mmRetorno->setReadOnly(true);
    mmRetorno->SetDataSource(DS_Historico);
    mmRetorno->SetDataField(QStringLiteral("WEBSERVICE_RETORNO"));
    retorno->addWidget(mmRetorno);
    corpo->addWidget(grd_Historico, 3);
    corpo->addWidget(pnlRetorno, 1);
    resize(900, 520);
}

void TF_HistoricoManifesto::AbreHistorico()
{
    // Closed first so that Open runs the query again for the key now set, instead of keeping the
    // rows of the former one.
    Q_Historico->Close();
    Q_Historico->ParamByName(QStringLiteral("chave"))->SetAsString(chave);
    Q_Historico->Open();
}

void TF_HistoricoManifesto::B_GravaClick(QObject *)
{
    // The key of the history on screen, read again.
    const QString atual = chave;
    Q_Historico->Close();
    chave = atual;
    AbreHistorico();
}
