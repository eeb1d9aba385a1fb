#pragma once
// "Devolução de Produtos": the host's return screen, as far as the module reads and writes it. The
// host prepares a return on it (kind, extent, company, the returned items) and then runs the
// return wizard, which reads these members and writes its outcome back. The module never creates
// nor assigns the screen; the host sets F_DevolucaoMercadoria while it is open.
#include "db/MemoryData.h"
#include "db/Query.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <functional>

class TF_DevolucaoMercadoria : public TForm {
public:
    explicit TF_DevolucaoMercadoria(QWidget *owner = nullptr);

    TRadioGroup *AdrockRadioGroup1;   // kind of return
    TRadioGroup *AdrockRadioGroup2;   // 0 partial, 1 integral
    TCheckBox *CheckBox1;             // "Quebra de Peso"
    TQuery *Q_Empresa;
    TDataSource *DS_Empresa;
    TDBLookupComboBox *DBLookupComboBox1;  // the return's company (key CODIGO_EMPRESA)
    TRxMemoryData *Q_WorkItemPedido;  // the returned items
    TDataSource *DS_WorkItemPedido;
    TQuery *Q_Parametros;             // the company's NOVRA_FIN.PARAMETROS row
    TQuery *Q_InstrucaoTitulo;        // open receivable titles of an order
    TQuery *Q_Titulo_Aberto;          // open receivable titles of the return's client
    TQuery *Q_Representante;          // commission composition of the order's agent
    TButton *B_ExcluiItem;            // takes the current item off the returned items
    TButton *B_Assistente;            // runs the module's return wizard
    std::function<void()> AbreAssistente;

    double pedido_devolvido = 0;
    double nota_devolvida = 0;
    double pedido_agrupado = 0;
    bool assistente_concluido = false;
    double transportadora = 0;
    double fornecedor_cliente = 0;
    double id_devolucao_pedido = 0;
    int assistente_aberto = 0;
    double valor_devolucao = 0;
    double cliente = 0;
    QString placa;
    QString lacre;

    // Reads the finance parameters of the return's company.
    void AbreParametros();
    // The return of one order of company 1 as the clerk prepares it: every item returned whole,
    // the order's client as the return's, the items' value as the return's and the supplier of
    // the client's entity as its payee.
    void PreparaPedido(double pedido);

    // A returned item as the screen lists it.
    void AdicionaItem(double produto, double quantidade, double caixas, const QString &tipoUnidade, double valorUnitario,
                      double desconto = 0);
};

extern TF_DevolucaoMercadoria *F_DevolucaoMercadoria;
