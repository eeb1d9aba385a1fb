/*
 * Shows one client's titles in a read-only grid. The constructor wires query, data source and grid
 * but opens nothing, so the list stays empty until AbreCliente gives it a client.
 */
#include "U_Historico_Cliente_Detalhe.h"

#include <QVBoxLayout>

TF_Historico_Cliente_Detalhe::TF_Historico_Cliente_Detalhe(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Historico_Cliente_Detalhe"));
    SetCaption(QStringLiteral("Histórico do Cliente"));
    Q_Titulo = new TQuery(this);
    Q_Titulo->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Titulo->SQL.Add(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR FROM NOVRA_FIN.TITULO_RECEBER "
                                     "WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY SEQUENCIAL_TITULO_RECEBER DESC"));
    DS_Titulo = new TDataSource(this);
    DS_Titulo->SetDataSet(Q_Titulo);
    auto *corpo = new QVBoxLayout(this);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Título"), 120);
    DBGrid1->AddColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 90);
    DBGrid1->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    DBGrid1->SetDataSource(DS_Titulo);
    corpo->addWidget(DBGrid1);
    resize(640, 400);
}

// Can be called again for another client: the query is closed before its parameter changes, and
// opening it runs it with the new value. A client without titles leaves an empty list and so no
// current title.
void TF_Historico_Cliente_Detalhe::AbreCliente(const QVariant &cliente)
{
    Q_Titulo->Close();
    Q_Titulo->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
    Q_Titulo->Open();
}
