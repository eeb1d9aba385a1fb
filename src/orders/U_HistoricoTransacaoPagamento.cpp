/*
 * Shows the card transaction history of one order in a read-only grid. The constructor builds the
 * query, data source and grid but leaves the query closed. The order number is kept in
 * VSequencialPedido, and FormShow binds it and opens the query, so it must be set before the form
 * is shown.
 */
#include "orders/U_HistoricoTransacaoPagamento.h"

#include "db/Field.h"

#include <QHeaderView>
#include <QVBoxLayout>

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_HistoricoTransacaoPagamento"));
    SetCaption(QStringLiteral("Histórico Transação Pagamento"));
    Q_HistoricoTransacaoPagamento = new TQuery(this);
    Q_HistoricoTransacaoPagamento->SetName(QStringLiteral("Q_HistoricoTransacaoPagamento"));
    Q_HistoricoTransacaoPagamento->SetDatabaseName(QStringLiteral("Data_Base"));
    // An operation code outside the list gives an empty text, while a status outside 1 to 7, null
    // included, falls to the DECODE default 'Chargeback'. The left join keeps transactions whose
    // reason code has no match; their MOTIVO is then empty.
    Q_HistoricoTransacaoPagamento->SQL.SetText(QStringLiteral(
        "SELECT DECODE(HTC.OPERACAO, 'A', 'Pré-Autorização Crédito', 'C', 'Cancelamento', 'P', 'Consulta Pré-Autorização',\n"
        "              'F', 'Consulta Faturamento', 'V', 'Captura de Valor') OPERACAO,\n"
        "       HTC.DATA, HTC.DATA_EVENTO, HTC.VIGENCIA_AUTORIZACAO, HTC.VALOR,\n"
        "       DECODE(HTC.STATUS, 1, 'Pendente', 2, 'Pago', 3, 'Negado', 4, 'Expirado', 5, 'Cancelado', 6, 'Não Finalizado', 7, 'Autorizado',\n"
        "              'Chargeback') STATUS,\n"
        "       M.SIGNIFICADO MOTIVO\n"
        "  FROM NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO HTC\n"
        "  LEFT JOIN NOVRA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO M ON M.CODIGO_RESPOSTA = HTC.MOTIVO\n"
        " WHERE HTC.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        " ORDER BY HTC.DATA, HTC.DATA_EVENTO"));
    // Applied after each open, once the fields can be looked up; a missing VALOR is skipped. A
    // value of 1234.5 is shown with thousands grouping and two decimals.
    Q_HistoricoTransacaoPagamento->AfterOpen = [](TDataSet *d) {
        if (TField *f = d->FindField(QStringLiteral("VALOR")))
            f->DisplayFormat = QStringLiteral(",0.00");
    };
    DS_HistoricoTransacaoPagamento = new TDataSource(this);
    DS_HistoricoTransacaoPagamento->SetDataSet(Q_HistoricoTransacaoPagamento);
    auto *corpo = new QVBoxLayout(Panel_Client);
    cxGridTransacao = new TcxGrid(Panel_Client);
    cxGridTransacao->setObjectName(QStringLiteral("cxGridTransacao"));
    cxGridTransacaoDBTV = cxGridTransacao->AddView();
    cxGridTransacaoDBTV->ReadOnly = true;
    // The first name in each tuple must match a column alias of the SELECT above, since that is
    // how the column finds its field.
    for (const auto &[campo, titulo, largura] : {std::tuple{"OPERACAO", "Operação", 160}, std::tuple{"DATA", "Data", 120},
                                                 std::tuple{"DATA_EVENTO", "Data Evento", 120}, std::tuple{"VIGENCIA_AUTORIZACAO", "Vigência", 120},
                                                 std::tuple{"VALOR", "Valor", 90}, std::tuple{"STATUS", "Status", 110}, std::tuple{"MOTIVO", "Motivo", 220}})
        cxGridTransacaoDBTV->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    cxGridTransacaoDBTV->SetDataSource(DS_HistoricoTransacaoPagamento);
    cxGridTransacaoDBTV->ColumnsChanged();
    cxGridTransacaoDBTV->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGridTransacaoDBTV->horizontalHeader()->setStretchLastSection(true);
    corpo->addWidget(cxGridTransacao);
    resize(900, 360);
}

void TF_HistoricoTransacaoPagamento::FormShow()
{
    TF_Single_Form5::FormShow();
    // Closing first makes a second showing fetch again with the order number set by then.
    Q_HistoricoTransacaoPagamento->Close();
    Q_HistoricoTransacaoPagamento->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(VSequencialPedido);
    Q_HistoricoTransacaoPagamento->Open();
}
