/*
 * Builds the approval screen with two queries and a timer. Nothing here opens a query or gives the
 * timer a handler, so whoever shows the screen must open both queries before a current company or
 * title can be read from it.
 */
#include "U_AprovacaoTituloPagar.h"

TF_AprovacaoTituloPagar::TF_AprovacaoTituloPagar(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_AprovacaoTituloPagar"));
    SetCaption(QStringLiteral("Aprovação Financeiro"));
    Q_Empresa = new TQuery(this);
    Q_Empresa->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Empresa->SQL.Add(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM NOVRA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
    // The receivable titles waiting for approval, the newest first.
    Q_Titulo = new TQuery(this);
    Q_Titulo->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Titulo->SQL.Add(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR FROM NOVRA_FIN.TITULO_RECEBER "
                                     "WHERE SITUACAO_APROVACAO = 'N' ORDER BY SEQUENCIAL_TITULO_RECEBER DESC"));
    Timer1 = new TTimer(this);
    Timer1->SetInterval(300000);
}
