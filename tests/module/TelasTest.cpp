// Every screen of the module as a clerk meets it on the demo: each window is created as the
// module creates it and looked over page by page (RevisaoTela): no Alt letter taken twice, no
// caption showing its "&", no English text. The screens the workspace shows are also opened.
#include "RevisaoTela.h"
#include "TestDatabase.h"
#include "module/Library.h"
#include "sys/Application.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"
#include "Classes/GBBoleto/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "Classes/GBBoleto/U_ValidacaoHomologacaoBoleto.h"
#include "billing/U_DistribuicaoMarchantPeso.h"
#include "billing/U_DocumentosInconsistentes.h"
#include "billing/U_Faturamento.h"
#include "billing/U_FaturamentoRemessaFormacaoLote.h"
#include "billing/U_Faturamento_Agrupar_Romaneios.h"
#include "billing/U_Faturamento_Antecipado.h"
#include "billing/U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "billing/U_Faturamento_Impressao_Parametros.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Faturamento_Pesagem.h"
#include "billing/U_Gera_Nota_Saida.h"
#include "billing/U_MensagemNossoNumero.h"
#include "billing/U_Nota_Faturada_Boleto.h"
#include "billing/U_Nota_Faturada_Dialogos.h"
#include "billing/U_Romaneio_Detalhe.h"
#include "billing/U_nota_faturada.h"
#include "edoc/U_ConsultaClienteSefaz.h"
#include "edoc/U_ImprimeDocumento.h"
#include "edoc/U_Inutilizacao_CTe.h"
#include "edoc/U_Inutilizacao_eDoc.h"
#include "edoc/U_LayoutNotaFiscal.h"
#include "edoc/U_SEFAZ.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocImpressaoDocumentos.h"
#include "edoc/U_eDocSetaChaveNFSe.h"
#include "edoc/U_eDocValidaNumeroNota.h"
#include "edoc/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/nfe_txt/U_NFe.h"
#include "edoc/nfe_txt/U_NFe_Msg.h"
#include "finance/U_Banco.h"
#include "finance/U_Banco_Detalhe_Extrato_Bancario.h"
#include "finance/U_GerarParcelasContasPagar.h"
#include "finance/U_TipoCodBar.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_DataPagamento.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "finance/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "finance/banks/U_Instrucao_Titulo.h"
#include "finance/receipts/U_Recebimento_Titulo.h"
#include "finance/receivables/U_GerarParcelasContasReceber.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "framework/U_CEP_Form.h"
#include "framework/U_FiltroGlobal.h"
#include "framework/U_FiltroGlobal2.h"
#include "framework/U_Login_Confirmacao.h"
#include "framework/U_Notify_Form.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/U_PesquisaGlobal5Report.h"
#include "framework/U_Preview.h"
#include "incoming/U_Consulta_Divergencia_Baixar.h"
#include "incoming/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "incoming/U_Dados_XML_Novo.h"
#include "incoming/U_HistoricoManifesto.h"
#include "incoming/U_MsgRegraNaoLocalizada.h"
#include "incoming/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "incoming/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "incoming/U_Nota_Entrada_ExportarXml.h"
#include "incoming/U_Nota_Entrada_Frete_Novo.h"
#include "incoming/U_Nota_Entrada_Impressao.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "incoming/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "incoming/U_Notas_Destinadas_Mde.h"
#include "incoming/U_Rel_Nota_Entrada_Unica.h"
#include "layouts/U_Nota_Avulsa.h"
#include "module/U_Erro.h"
#include "module/U_ProcessarContabilizacaoInconsistencia.h"
#include "orders/U_Adiciona_Pedido_Romaneio.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoCancelamento.h"
#include "orders/U_DigitacaoPedidoConsultaSaldo.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoMover.h"
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"
#include "orders/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "orders/U_HistoricoTransacaoPagamento.h"
#include "orders/U_LiberacaoPreco.h"
#include "orders/U_LiberacaoPrecoDetalhe.h"
#include "orders/U_LiberacaoPrecoProduto.h"
#include "orders/U_LiberacaoPrecoProdutoPadrao.h"
#include "orders/U_MotivoSintegra.h"
#include "orders/U_SolicitacaoLimiteCredito.h"
#include "returns/U_AprovacaoTituloPagarDetalhe.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"
#include "returns/U_DevolucaoExportacaoProdutosManual.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "returns/U_ExportacaoProdutosExpedidos.h"
#include "returns/U_MotivoDevolucao.h"
#include "transport/freight/U_Fretes_CTRC.h"
#include "transport/freight/U_GerarFrete.h"
#include "transport/freight/U_ManifestoCarga.h"
#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "transport/multicte/U_MultiCTe.h"
#include "transport/multicte/U_MultiCTeMotivoCancelamento.h"
#include "billing/U_DistribuicaoMarchant.h"
#include "billing/U_Romaneio_FreteAlteracao.h"
#include "billing/U_Romaneio_PagamentoFrete.h"
#include "billing/U_Romaneio_ValePedagio.h"
#include "edoc/U_eDocCancelamento.h"
#include "edoc/U_eDocContingenciaEPEC.h"
#include "edoc/U_eDocObservacao.h"
#include "finance/receipts/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receipts/U_Recebimento_Titulo_Cheque_Dialogo.h"
#include "finance/receipts/U_Recebimento_Titulo_Conversao_Dialogo.h"
#include "finance/receivables/U_Acompanhamento_Titulo_Receber.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "incoming/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "print/PrintDialogs.h"
#include "orders/U_CortePedido.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "orders/U_DigitacaoPedidoDetalheReserva.h"
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "transport/freight/U_Fretes_CTRC_Detalhe.h"

// The host ERP's own forms.
#include "U_AprovacaoTituloPagar.h"
#include "U_DevolucaoMercadoria.h"
#include "U_Devolucao_Nota_Saida.h"
#include "U_Historico_Cliente_Detalhe.h"

#include <QApplication>
#include <QPointer>
#include <memory>
#include <QMap>
#include <QRegularExpression>
#include <cstdio>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Boxes a screen shows while it is created are answered as a clerk who declines.
class Recusa : public DialogsService {
public:
    // The low four bits of the flags say which buttons the box has. A box with only OK can but be
    // acknowledged, OK/Cancel is cancelled, and any other kind is answered No. The text is
    // recorded first, so a test can find out afterwards what was asked. The string argument is not
    // touched.
    int ask(const DialogRequest &r, QString *) override
    {
        vistas << r.text;
        return (r.flags & 0xF) == MB_OK ? IDOK : ((r.flags & 0xF) == MB_OKCANCEL ? IDCANCEL : IDNO);
    }
    // Texts of the boxes in the order they were asked. It grows for the whole test, so a case that
    // needs the boxes of one step clears it or notes its size beforehand.
    QStringList vistas;
};

// Each modal form shown is looked over as it opened (its size and place on the screen too) and
// closed at once, as declined.
class Revisor : public ModalRunner {
public:
    // Stands in for the modal loop and returns at once, so code that calls ShowModal carries on
    // within the test without a user. The order matters: the form is recorded and shown, pending
    // events run, the review and the case's own hook read it, and only then is it cancelled and
    // hidden.
    void run(TForm *form) override
    {
        vistas << ClassName(form);
        beginModal(form);
        // The frame the platform puts around the window is there once its events ran.
        QCoreApplication::processEvents();
        if (revisa)
            achados << RevisaTela(form);
        // Called after the review, with the form still visible. The hook may therefore read
        // controls that depend on being shown, but it finds the pages as the review left them.
        if (aoAbrir)
            aoAbrir(form);
        // Set last, so the caller sees a cancelled dialog whatever the review or the hook did to
        // the result.
        form->SetModalResult(mrCancel);
        // The form may already be hidden at this point, so it is hidden only if still visible.
        if (form->isVisible())
            form->hide();
    }
    // vistas holds class names in the order the forms were shown, and achados the review's
    // findings. An empty achados is what the cases expect.
    QStringList vistas, achados;
    std::function<void(TForm *)> aoAbrir;  // what a case reads on the form as it opened
    bool revisa = true;                    // false: shown and closed untouched (no page opened)
};

// A screen's name and the way to make it. cria builds a new form at each call and hands it to the
// caller, who deletes it, so several tests can use the same list.
struct Tela {
    const char *nome;
    std::function<TForm *()> cria;
};
// The name comes from the type itself, so the two cannot drift apart. These names are compared
// with the exception list in the last test.
#define TELA(T) Tela{#T, [] { return static_cast<TForm *>(CreateForm<T>()); }}

// The callers a form below was made by, freed after the form (which may be among their children).
std::vector<QPointer<TForm>> &Chamadores()
{
    // Each QPointer turns null when its form is destroyed by someone else. SoltaChamadores then
    // deletes a null pointer, which does nothing.
    static std::vector<QPointer<TForm>> chamadores;
    return chamadores;
}
// To be called after the forms under test have been deleted. A form may be a child of its caller,
// and deleting the caller first would destroy it and leave the test with a dangling pointer.
void SoltaChamadores()
{
    for (QPointer<TForm> &c : Chamadores())
        delete c.data();
    Chamadores().clear();
}
// Makes the calling form and registers it for the later clean-up. The pointer returned is only for
// use while building the dependent form; ownership stays with the list above.
template <class C>
C *Chamador()
{
    C *c = CreateForm<C>();
    Chamadores().emplace_back(c);
    return c;
}
// Builds the form in two steps, constructor and then Create(), as these classes need when they
// take arguments. Arguments are forwarded unchanged, so a reference or a caller's dataset reaches
// the constructor as given. The caller of Feita owns the result.
template <class F, class... A>
TForm *Feita(A &&...args)
{
    auto *f = new F(std::forward<A>(args)...);
    f->Create();
    return f;
}
// A form its caller makes with itself or its data: the caller made as the module makes it, then
// the form as the caller makes it.
#define FEITA_POR(T, C, ...) Tela{#T, [] { [[maybe_unused]] C *chamador = Chamador<C>(); return Feita<T>(__VA_ARGS__); }}

class TelasDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior = currentDialogsService();
        setDialogsService(caixas);
        setModalRunner(revisor);
        LibInit();
        database.writeSessionRows(database.connectionParams());
        DBSync(nullptr, database.host().Handle());
    }
    void TearDown() override
    {
        LibExit();
        setModalRunner(nullptr);
        setDialogsService(anterior);
    }

    TestDatabase database{true};
    std::shared_ptr<Recusa> caixas = std::make_shared<Recusa>();
    // The service found at SetUp, kept only to be put back. It is shared by the whole program and
    // would otherwise remain replaced for later tests.
    std::shared_ptr<DialogsService> anterior;
    std::shared_ptr<Revisor> revisor = std::make_shared<Revisor>();
};

// Every form the module and the host create, as the module creates it (a dialog with the caller
// that makes it). Two are looked over where their caller opens them on its rows: the load list's
// detail with its dialogs (the workspace's case below) and the incoming item editor (EditorItem).
const std::vector<Tela> &TodasAsTelas()
{
    // Built once and shared by the tests. It holds only names and functions, so no form exists
    // until a test calls cria. Adding a screen here brings it into both tests that walk the list,
    // and the second one also counts it.
    static const std::vector<Tela> telas = {
        TELA(TF_eDocImpressaoBoleto),
        TELA(TF_Titulo_Receber_Novo_Detalhe_Boleto),
        TELA(TF_Rel_DivergenciaHomologacao),
        TELA(TF_DistribuicaoMarchantPeso),
        TELA(TF_DocumentosInconsistentes),
        TELA(TF_Faturamento),
        TELA(TF_FaturamentoRemessaFormacaoLote),
        TELA(TF_Faturamento_Agrupar_Romaneios),
        TELA(TF_FaturamentoAntecipadoContainer),
        TELA(TF_Faturamento_Consulta_Pedidos),
        TELA(TF_Faturamento_Detalhe),
        TELA(TF_Faturamento_Detalhe_Romaneio_Remessa),
        TELA(TF_Faturamento_Impressao_Parametros),
        TELA(TF_Faturamento_Nota_Saida),
        TELA(TF_VerificaPeso),
        TELA(TF_PesagemJustificativaDivergenciaCarregamento),
        TELA(TF_Gera_Nota_Saida),
        TELA(TF_MensagemNossoNumero),
        TELA(TF_Nota_Faturada_Detalhe_Impressao),
        TELA(TF_Numero_Nota),
        TELA(TF_Faturamento_Mensagem),
        TELA(TF_Nota_Fiscal_Cancela),
        TELA(TF_AtualizaObservacaoNota),
        TELA(TF_Nota_Faturada_Volumes),
        TELA(TF_Receituarios),
        TELA(TF_Nota_Faturada),
        TELA(TF_FaturamentoConsultaClienteSefaz),
        TELA(TF_ExpedicaoNovoConsultaClienteSefaz),
        TELA(TF_ImprimeDocumento),
        TELA(TF_Inutilizacao_CTe),
        TELA(TF_Inutilizacao_eDoc),
        TELA(TF_LayoutNotaFiscal),
        TELA(TF_SEFAZ),
        TELA(TF_eDoc),
        TELA(TF_eDocImpressaoDocumentos),
        TELA(TF_eDocSetaChaveNFSe),
        TELA(TF_eDocValidaNumeroNota),
        TELA(TF_eDoc_Impressao_Comprovantes),
        TELA(TF_NFe),
        TELA(TF_NFe_Msg),
        TELA(TF_Banco),
        TELA(TF_Banco_Detalhe),
        TELA(TF_Detalhe_Banco_Cheque_Valores),
        TELA(TF_Detalhe_Banco_Cheque_Extenso),
        TELA(TF_Detalhe_Banco_Cheque_Extenso2),
        TELA(TF_Detalhe_Banco_Cheque_Nominal),
        TELA(TF_Detalhe_Banco_Cheque_Data),
        TELA(TF_Detalhe_Banco_Cheque_Ano),
        TELA(TF_Detalhe_Banco_Cheque_Vencimento),
        TELA(TF_Banco_Detalhe_Extrato_Bancario),
        TELA(TF_GerarParcelasContasPagar),
        TELA(TF_TipoCodBar),
        TELA(TF_Config_Boleto),
        TELA(TF_Copia_Config_Boleto),
        TELA(TF_Titulo_Pagar),
        TELA(TF_Titulo_Pagar_DataPagamento),
        TELA(TF_Titulo_Pagar_Detalhe),
        TELA(TF_Titulo_Pagar_Detalhe_Anexos),
        TELA(TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada),
        TELA(TF_Titulo_Pagar_Detalhe_Custo),
        TELA(TF_Titulo_Pagar_Detalhe_Modalidade),
        TELA(TF_Titulo_Pagar_Detalhe_Ocorrencia),
        TELA(TF_Titulo_Pagar_Ocorrencia),
        TELA(TF_Titulo_Pagar_Vencimentos_Notas_Entrada),
        TELA(TF_Instrucao_Titulo),
        TELA(TF_Recebimento_Titulo),
        TELA(TF_GerarParcelasContasReceber),
        TELA(TF_Titulo_Receber_Novo),
        TELA(TF_Titulo_Receber_Novo_Detalhe),
        TELA(TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar),
        TELA(TF_CEP),
        TELA(TF_FiltroGlobal),
        TELA(TF_FiltroGlobal2),
        TELA(TF_Login_Confirmacao),
        TELA(TF_Verifica_Senha),
        TELA(TF_ExpedicaoLogin),
        TELA(TF_Notify),
        TELA(TF_PesquisaGlobal),
        TELA(TF_PesquisaGlobal2),
        TELA(TF_PesquisaGlobal5),
        TELA(TF_PesquisaGlobal5Report),
        TELA(TF_Preview),
        TELA(TF_Consulta_Divergencia_Baixar),
        TELA(TF_Consulta_Divergencia_Detalhe_Novo),
        TELA(TF_Dados_XML_Novo),
        TELA(TF_HistoricoManifesto),
        TELA(TF_MsgRegraNaoLocalizada),
        TELA(TF_NotaEntradaDetalheItemAdicao_Novo),
        TELA(TF_Nota_Entrada_DE_PARA_Produtos),
        TELA(TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo),
        TELA(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo),
        TELA(TF_Nota_Entrada_Detalhe_Anexos_Novo),
        TELA(TF_Nota_Entrada_Detalhe_Custo_Novo),
        TELA(TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo),
        TELA(TF_Nota_Entrada_Detalhe_Item_Despesa_Novo),
        TELA(TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo),
        TELA(TF_Nota_Entrada_Detalhe_Item_RegrasImposto),
        TELA(TF_Nota_Entrada_Detalhe_Novo),
        TELA(TF_Nota_Entrada_Detalhe_OC_Novo),
        TELA(TF_Nota_Entrada_Detalhe_Ordem_Novo),
        TELA(TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo),
        TELA(TF_Nota_Entrada_Detalhe_Titulo_Adiantamento),
        TELA(TF_Nota_Entrada_Detalhe_Tributacao_Novo),
        TELA(TF_Nota_Entrada_ExportarXml),
        TELA(TF_Nota_Entrada_Frete_Novo),
        TELA(TF_Nota_Entrada_Impressao),
        TELA(TF_Nota_Entrada_Novo),
        TELA(TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo),
        TELA(TF_Notas_Destinadas_Mde),
        TELA(TF_Rel_Nota_Entrada_Unica),
        TELA(TF_Nota_Avulsa),
        TELA(TF_Erro),
        TELA(TF_ProcessarContabilizacaoInconsistencia),
        TELA(TF_AdicionaPedidoRomaneio),
        TELA(TF_AdicionaPedidoRomaneioCarregamento),
        TELA(TF_DigitacaoPedido),
        TELA(TF_DigitacaoPedidoCancelamento),
        TELA(TF_DigitacaoPedidoConsultaSaldo),
        TELA(TF_DigitacaoPedidoDetalhe),
        TELA(TF_DigitacaoPedidoDetalheProduto),
        TELA(TF_DigitacaoPedidoMover),
        TELA(TF_DigitacaoPedidoParametroRelatorio),
        TELA(TF_DigitacaoPedidoSelecionaRomaneio),
        TELA(TF_HistoricoTransacaoPagamento),
        TELA(TF_LiberacaoPreco),
        TELA(TF_LiberacaoPrecoDetalhe),
        TELA(TF_LiberacaoPrecoProduto),
        TELA(TF_LiberacaoPrecoProdutoPadrao),
        TELA(TF_MotivoSintegra),
        TELA(TF_Solicita_Alteracao_Limite_Credito),
        TELA(TF_Solicita_Alteracao_Limite_Credito_Detalhe),
        TELA(TF_AprovacaoTituloPagarDetalhe),
        TELA(TF_DevolucaoDigitacaoPedido),
        TELA(TF_DevolucaoExportacaoProdutosManual),
        TELA(TF_DevolucaoMercadoriaAssistente),
        TELA(TF_ExportacaoProdutosExpedidos),
        TELA(TF_MotivoDevolucao),
        TELA(TF_MotivoDevolucaoDetalhe),
        TELA(TF_Fretes_CTRC),
        TELA(TF_Nota_Faturada_CTRC),
        TELA(TF_GerarFrete),
        TELA(TF_ManifestoCarga),
        TELA(TF_ManifestoCargaDetalhe),
        TELA(TF_IntegracaoMonitoramentoViagens),
        TELA(TF_MultiCTe),
        TELA(TF_MultiCTeMotivoCancelamento),
        TELA(TF_DistribuicaoMarchant),
        TELA(TF_GeradorRelatorios),
        TELA(TF_LayoutNotaFiscalDetalhe),
        FEITA_POR(TF_eDocCancelamento, TF_eDoc, nullptr, chamador),
        FEITA_POR(TF_eDocContingenciaEPEC, TF_eDoc, nullptr, chamador),
        FEITA_POR(TF_eDocObservacao, TF_eDoc, nullptr, chamador),
        FEITA_POR(TF_Rel_Nota_Avulsa_Certificado_Inspecao, TF_eDoc, nullptr, chamador->Q_NFe),
        FEITA_POR(TF_Titulo_Receber_Novo_Detalhe_Instrucao, TF_Titulo_Receber_Novo_Detalhe, nullptr, chamador->DS_Instrucao),
        FEITA_POR(TF_Titulo_Receber_Novo_Observacao_Instrucao, TF_Titulo_Receber_Novo_Detalhe, nullptr, chamador->DS_Instrucao),
        FEITA_POR(TF_Acompanhamento_Titulo_Receber, TF_Titulo_Receber_Novo_Detalhe, nullptr, chamador->DS_Comentario),
        FEITA_POR(TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza, TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar, nullptr,
                  chamador->DS_TituloReceberGerado),
        FEITA_POR(TF_Recebimento_Titulo_Banco, TF_Recebimento_Titulo, nullptr, chamador),
        FEITA_POR(TF_Recebimento_Titulo_Banco_Detalhe, TF_Recebimento_Titulo, nullptr, chamador),
        FEITA_POR(TF_Recebimento_Titulo_Cheque, TF_Recebimento_Titulo, nullptr, chamador, QVariant()),
        FEITA_POR(TF_Recebimento_Titulo_Conversao, TF_Recebimento_Titulo, nullptr, chamador),
        Tela{"TF_Recebimento_Titulo_Cheque_Detalhe",
             [] { return Feita<TF_Recebimento_Titulo_Cheque_Detalhe>(static_cast<TF_Recebimento_Titulo_Cheque *>(Feita<TF_Recebimento_Titulo_Cheque>(nullptr, Chamador<TF_Recebimento_Titulo>(), QVariant()))); }},
        Tela{"TF_Recebimento_Titulo_Conversao_Detalhe",
             [] { return Feita<TF_Recebimento_Titulo_Conversao_Detalhe>(static_cast<TF_Recebimento_Titulo_Conversao *>(Feita<TF_Recebimento_Titulo_Conversao>(nullptr, Chamador<TF_Recebimento_Titulo>()))); }},
        FEITA_POR(TF_Instrucao_Titulo_Detalhe, TF_Instrucao_Titulo, nullptr, chamador),
        FEITA_POR(TF_Fretes_CTRC_Detalhe, TF_Fretes_CTRC, chamador, chamador),
        FEITA_POR(TF_Fretes_CTRC_Titulo, TF_Fretes_CTRC, nullptr, chamador, 0.0),
        Tela{"TF_Frete_CTRC_Nota", [] {
                 // Three levels: the note dialog is made by the detail, which is made by the list.
                 // Only the list is registered as a caller; the detail is made with the list as
                 // its first argument.
                 TF_Fretes_CTRC *lista = Chamador<TF_Fretes_CTRC>();
                 auto *detalhe = static_cast<TF_Fretes_CTRC_Detalhe *>(Feita<TF_Fretes_CTRC_Detalhe>(lista, lista));
                 return Feita<TF_Frete_CTRC_Nota>(detalhe);
             }},
        FEITA_POR(TF_DistribuicaoMarchantDetalhe, TF_DistribuicaoMarchant, chamador),
        FEITA_POR(TF_DistribuicaoMarchantDetalhePeso, TF_DistribuicaoMarchant, chamador),
        FEITA_POR(TF_Gera_Nota_Saida_Produto, TF_Gera_Nota_Saida, chamador),
        FEITA_POR(TF_Faturamento_Nota_Saida_Item, TF_Faturamento_Nota_Saida, chamador),
        FEITA_POR(TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao, TF_DigitacaoPedidoDetalheProduto, chamador),
        FEITA_POR(TF_DigitacaoPedidoDetalheProdutoExportacao, TF_DigitacaoPedidoDetalheProduto, chamador),
        FEITA_POR(TF_DigitacaoPedidoDetalheReservaCaixa, TF_DigitacaoPedidoDetalheProduto, chamador),
        FEITA_POR(TF_DigitacaoPedidoDetalheReservaPallet, TF_DigitacaoPedidoDetalheProduto, chamador),
        FEITA_POR(TF_DigitacaoPedidoDetalhesRedeLojas, TF_DigitacaoPedidoDetalhe, chamador, 0.0),
        FEITA_POR(TF_DigitacaoPedidoListaCortesProdutos, TF_DigitacaoPedidoDetalhe, chamador, chamador),
        FEITA_POR(TF_DigitacaoPedidoCorteProduto, TF_DigitacaoPedidoDetalhe, chamador, static_cast<TDataSet *>(chamador->Q_Item_Pedido)),
        Tela{"TF_Nota_Entrada_Detalhe_Item_Processos",
             [] { return Feita<TF_Nota_Entrada_Detalhe_Item_Processos>(nullptr, 0.0, TF_Nota_Entrada_Detalhe_Item_Novo::TipoProcessoRetencao(1), 1.0); }},
        FEITA_POR(TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3, TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo, chamador, chamador),
        // The print engine's windows the module's prints open: the dialog with every option, the preview.
        Tela{"TPrintSetupForm",
             [] {
                 // Switches on the preview and file options and gives a page count, so the parts
                 // of the dialog that depend on them are reviewed too.
                 prn::PrintSetupOptions opcoes;
                 opcoes.previewOption = true;
                 opcoes.allowFile = true;
                 opcoes.pageCount = 3;
                 return Feita<TPrintSetupForm>(nullptr, opcoes);
             }},
        TELA(TReportPreviewForm),
        // The host's own forms.
        TELA(TF_AprovacaoTituloPagar),
        TELA(TF_DevolucaoMercadoria),
        TELA(TF_Devolucao_Nota_Saida),
        TELA(TF_Historico_Cliente_Detalhe),
    };
    return telas;
}

TEST_F(TelasDemo, EveryScreenKeepsItsAltLettersItsAmpersandsAndItsPortuguese)
{
    const std::vector<Tela> &telas = TodasAsTelas();
    // The empty handler keeps errors raised in the forms' events from ending in an error window
    // during the walk. It is removed before the results are checked.
    Application()->OnException = [](std::exception_ptr) {};
    QStringList achados, semAbrir;
    for (const Tela &t : telas) {
        TForm *f = nullptr;
        // A form that cannot be created is noted by name and the walk goes on, so one run reports
        // all failing screens instead of stopping at the first.
        try {
            f = t.cria();
        } catch (...) {
            semAbrir << QString::fromLatin1(t.nome);
            continue;
        }
        achados << RevisaTela(f);
        // Freed at once, before its caller, which stays alive until SoltaChamadores after the
        // loop. Callers therefore pile up during the walk.
        delete f;
    }
    Application()->OnException = nullptr;
    SoltaChamadores();
    // The findings are joined into the message one per line. The two lists are checked separately,
    // because a screen that was never created has no findings and would otherwise look fine.
    EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(semAbrir.isEmpty()) << semAbrir.join(QLatin1Char(' ')).toStdString();
}

// The workspace as the host opens it, and what the clerk opens from it: "Detalhes Romaneio" by a
// double click on a load list, the eDoc workspace by Alt+E on billed load lists.
TEST_F(TelasDemo, TheWorkspaceAndWhatItOpensFitTheScreenAndAltEOpensEDoc)
{
    executa_faturamento(nullptr, 0);
    TF_Faturamento *f = F_Faturamento;
    // An assertion, since everything after it uses this pointer. A workspace that failed to open
    // ends the test here instead of crashing it.
    ASSERT_TRUE(f && f->isVisible());
    // Ticks all four status filters, so load lists in each of those states are listed. The rows
    // 7005 and 7003 looked up further down must be among them.
    for (TCheckBox *b : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
        b->SetChecked(true);
    // Lets the window react to the ticks and settle its layout before the review measures it.
    QCoreApplication::processEvents();
    QStringList achados = RevisaTela(f);

    // The client's credit panel shows its figures as money ("#,###,###,##0.00").
    QStringList creditos;
    // The detail's own dialogs, made by it as it opened: each looked over as shown.
    const std::vector<std::function<TForm *(TF_Faturamento_Detalhe_Romaneio *)>> dialogos = {
        [](TF_Faturamento_Detalhe_Romaneio *d) { return Feita<TF_Faturamento_Detalhe_Romaneio_Frete>(d, d); },
        [](TF_Faturamento_Detalhe_Romaneio *d) { return Feita<TF_Faturamento_Detalhe_RomaneioValePedagio>(d, d); },
        [](TF_Faturamento_Detalhe_Romaneio *d) { return Feita<TF_Faturamento_Detalhe_RomaneioCompPagFrete>(d, TComponentePagamentoFrete{}); },
        [](TF_Faturamento_Detalhe_Romaneio *d) {
            return Feita<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo>(d, TParcelaPagamentoFrete{}, std::vector<TParcelaPagamentoFrete>{});
        },
        [](TF_Faturamento_Detalhe_Romaneio *d) { return Feita<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>(d, TPagamentoFrete{}); },
    };
    QStringList dosDialogos;
    // Runs while the load list's detail is open, since its dialogs need a live detail as their
    // caller. The cast holds because the double click below opens that form and no other. Findings
    // go to a list of their own and are added to the rest at the end.
    revisor->aoAbrir = [&](TForm *d) {
        for (const auto &cria : dialogos) {
            // The unique_ptr frees each dialog at the end of its round, while the detail that owns
            // it still exists. That order avoids a second deletion by the parent.
            std::unique_ptr<TForm> dialogo(cria(static_cast<TF_Faturamento_Detalhe_Romaneio *>(d)));
            // Shown with show(), not as a modal, so the dialog does not pass through the Revisor.
            // Its name therefore stays out of vistas, where the test later expects only the
            // detail.
            dialogo->show();
            dosDialogos << RevisaTela(dialogo.get());
            dialogo->hide();
        }
        // The two columns are looked up by object name and either may be absent or hidden. Only
        // the texts of a visible column are collected, and the total is checked after the detail
        // closes.
        for (QWidget *coluna : {d->findChild<QWidget *>(QStringLiteral("colunaCliente")), d->findChild<QWidget *>(QStringLiteral("colunaRede"))})
            if (coluna && coluna->isVisible())
                for (TDBText *t : coluna->findChildren<TDBText *>())
                    creditos << t->text();
    };
    // The double click acts on the current row, so the cursor must stand on 7005 first. If the row
    // is missing the test stops here instead of opening another list's detail.
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 7005));
    f->cxGrid1DBTableView1->OnDblClick(f->cxGrid1DBTableView1);
    // Removed at once: the hook refers to this test's locals and casts its argument to the load
    // list's detail, and the next modal form is the eDoc workspace, a different class.
    revisor->aoAbrir = nullptr;
    // Without the count, an empty list would pass the loop below without testing anything.
    ASSERT_EQ(creditos.size(), 6);
    // One to three digits, then groups of three after dots, then a comma and two decimals.
    // "1.234,56" and "-0,50" match; "1234,56" and "1.234,5" do not.
    static const QRegularExpression dinheiro(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    for (const QString &c : creditos)
        EXPECT_TRUE(dinheiro.match(c).hasMatch()) << c.toStdString();
    EXPECT_EQ(revisor->vistas, QStringList{"TF_Faturamento_Detalhe_Romaneio"});

    // Reads the load lists again after the detail has been open, so that the edit below starts
    // from fresh rows.
    f->Q_Romaneio->Close();
    f->Q_Romaneio->Open();
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 7003));
    // Marks 7003 for the eDoc workspace as a tick in the grid would, by writing 1 in the selection
    // column. Post ends the edit, so the shortcut finds a stored mark and no pending change.
    f->Q_Romaneio->Edit();
    f->Q_Romaneio->FieldByName(QStringLiteral("SELECAO_EDOC"))->SetAsInteger(1);
    f->Q_Romaneio->Post();
    // The key is sent to the grid, so the grid is made the active control first, as it would be
    // for a clerk who has just ticked a row.
    f->SetActiveControl(f->cxGrid1);
    EXPECT_TRUE(f->dispatchKey(f->cxGrid1, Qt::Key_E, Qt::AltModifier, QStringLiteral("e")));
    // Two names in this order, and no third form. Together with the true result of dispatchKey,
    // this shows that Alt+E opened the eDoc workspace.
    EXPECT_EQ(revisor->vistas, QStringList({"TF_Faturamento_Detalhe_Romaneio", "TF_eDoc"}));
    achados << revisor->achados << dosDialogos;
    EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
}

// Each receivable title of the demo opened in its editor from the list ("&Altera"), and a new
// one ("&Novo"), closed at once, nothing typed: no question whether to save.
TEST_F(TelasDemo, ATitleEditorClosedUnchangedAsksNothing)
{
    // The keys are read on the host's own connection, independently of the list under test, so the
    // list's filters cannot shorten the set unnoticed.
    const db::ExecResult r =
        database.host().connection().execute(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.TITULO_RECEBER ORDER BY 1"), {});
    ASSERT_FALSE(r.result.rows.empty());
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(CreateForm<TF_Titulo_Receber_Novo>());
    // The global is set by hand because the list is created here and not by its menu entry. It is
    // set back to null near the end, before the unique_ptr frees the form.
    F_Titulo_Receber_Novo = lista.get();
    lista->ShowModal();  // as the receivables menu opens it: looked over, then closed
    // From here on forms are only shown and closed. The review opens pages, and that could touch a
    // record and provoke the very question this test says must not appear.
    revisor->revisa = false;
    QStringList perguntas;
    for (const auto &linha : r.result.rows) {
        const QVariant chave = linha[0];
        lista->AbreUmTitulo(0, chave);
        // A title the list does not load has nothing to edit and is passed over. The count of
        // opened editors at the end guards against skipping them all.
        if (lista->Q_Titulo_Receber->IsEmpty())
            continue;
        // Cleared for each title, so a question found afterwards belongs to this one and its key
        // can be reported.
        caixas->vistas.clear();
        // Calls the button's handler directly. The editor opens through the Revisor and comes back
        // as cancelled, all before this line returns.
        lista->B_AlteraClick(lista->B_Altera);
        for (const QString &t : caixas->vistas)
            if (t == QStringLiteral("Dados alterados. Deseja gravar o registro?"))
                perguntas << chave.toString();
    }
    // A new title closed with nothing typed: its defaults are no change, and no title is left.
    const int antes = lista->Q_Titulo_Receber->RecordCount();
    caixas->vistas.clear();
    lista->B_NovoClick(lista->B_Novo);
    if (caixas->vistas.contains(QStringLiteral("Dados alterados. Deseja gravar o registro?")))
        perguntas << QStringLiteral("novo");
    EXPECT_EQ(lista->Q_Titulo_Receber->RecordCount(), antes);
    // An insert left open would keep the dataset in insert state. The row count alone might not
    // reveal that.
    EXPECT_EQ(lista->Q_Titulo_Receber->State(), TDataSetState::dsBrowse);
    F_Titulo_Receber_Novo = nullptr;
    // Requires the editor to have opened at least twice: once for the new title and once for an
    // existing one. If each existing title had been skipped, the count would be 1 and the empty
    // list of questions would prove nothing.
    EXPECT_GE(revisor->vistas.count(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe")), 2);
    EXPECT_TRUE(perguntas.isEmpty()) << perguntas.join(QLatin1Char(' ')).toStdString();
    // What is reported here comes from the list's own opening, the only form shown while the
    // review was on. Repeats of the same finding are reduced to one.
    revisor->achados.removeDuplicates();
    EXPECT_TRUE(revisor->achados.isEmpty()) << revisor->achados.join(QLatin1Char('\n')).toStdString();
}

// Each receivable title of the demo opened locked, as the approval screen opens it: its amounts
// ("Valor", "Valor Atualizado", "Em Aberto") show as money, as the value's format gives them, also
// where the list's opening had no updated value and the editor worked it out.
TEST_F(TelasDemo, ALockedTitleEditorShowsItsAmountsAsMoney)
{
    // Company and title number are both fetched because the locked opening takes the two. ORDER BY
    // 2 sorts by the title number, the second column.
    const db::ExecResult r = database.host().connection().execute(
        QStringLiteral("SELECT CODIGO_EMPRESA, SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.TITULO_RECEBER ORDER BY 2"), {});
    ASSERT_FALSE(r.result.rows.empty());
    static const QRegularExpression dinheiro(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    QStringList fora;
    // Counts the editors that really opened. Without it, a locked opening that showed nothing
    // would leave the list of faults empty and the test green.
    int vistos = 0;
    // Declared outside the hook, which holds it by reference. The loop sets it before each
    // opening, so the hook knows which title it is looking at.
    QVariant chave;
    QMap<int, QString> atualizado;
    revisor->revisa = false;
    revisor->aoAbrir = [&](TForm *editor) {
        ++vistos;
        for (const char *nome : {"DBEdit4", "DBText9", "DBText10"}) {
            QWidget *w = editor->findChild<QWidget *>(QString::fromLatin1(nome));
            // An amount may sit in a label or in an edit box, so the control's class decides how
            // it is read. A control that is missing, or is of another class, gives "(sem campo)",
            // which does not match the money pattern and so ends up in the report.
            const QString texto = qobject_cast<TDBText *>(w) ? static_cast<TDBText *>(w)->text()
                                  : qobject_cast<TDBEdit *>(w) ? static_cast<TDBEdit *>(w)->text()
                                                               : QStringLiteral("(sem campo)");
            // Only this control's text is kept by title number, for the exact comparison at the
            // end. The other two are checked for their form alone.
            if (QLatin1String(nome) == QLatin1String("DBText9"))
                atualizado[chave.toInt()] = texto;
            // An empty text is accepted, as a title may have no amount there. Anything else must
            // look like money: "18.450,00" passes and "18450" is reported with its title and
            // control.
            if (!texto.isEmpty() && !dinheiro.match(texto).hasMatch())
                fora << QStringLiteral("título %1, %2: %3").arg(chave.toString(), QString::fromLatin1(nome), texto);
        }
    };
    for (const auto &linha : r.result.rows) {
        chave = linha[1];
        // Opens the editor through the class itself, without a list made here. The hook runs
        // before the call returns, so chave still names this title.
        TF_Titulo_Receber_Novo::AbreTituloBloqueado(linha[0], linha[1]);
    }
    // Cleared because it refers to locals of this test, while the revisor lives on until the
    // fixture is destroyed.
    revisor->aoAbrir = nullptr;
    EXPECT_GT(vistos, 0);
    // Title 9104 of the demo: 18450.00 due next month, nothing received, so updated to its value.
    EXPECT_EQ(atualizado.value(9104), QStringLiteral("18.450,00"));
    EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

// Every form shown as it is created, without its caller: its window inside 1366x768 with its
// title bar on the screen, and its Alt letters, "&" and Portuguese looked over as shown. The
// forms below read their caller's rows or globals as they open (a detail's record, the
// workspace's load list, the note's editor), and each is created only by that caller, so no
// clerk opens one without them; their callers' cases look them over as they open.
TEST_F(TelasDemo, EveryScreenShownWithoutItsCallerFitsTheScreen)
{
    // These names are compared as text with the ones in TodasAsTelas, and the final count
    // subtracts the size of this list. A name must therefore be spelled as there and appear once.
    // The 24 entries are neither created nor shown in this test.
    const QStringList comChamador = {
        "TF_DistribuicaoMarchantPeso", "TF_Faturamento_Nota_Saida", "TF_VerificaPeso", "TF_Gera_Nota_Saida",
        "TF_AtualizaObservacaoNota", "TF_Banco_Detalhe", "TF_TipoCodBar", "TF_Titulo_Receber_Novo_Detalhe",
        "TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", "TF_Nota_Entrada_Detalhe_Custo_Novo",
        "TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", "TF_Nota_Entrada_Detalhe_Novo",
        "TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", "TF_Nota_Entrada_Detalhe_Tributacao_Novo", "TF_Nota_Entrada_Impressao",
        "TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", "TF_Rel_Nota_Entrada_Unica", "TF_DigitacaoPedidoConsultaSaldo",
        "TF_DigitacaoPedidoMover", "TF_LiberacaoPrecoDetalhe", "TF_Solicita_Alteracao_Limite_Credito_Detalhe", "TF_ManifestoCargaDetalhe",
        "TF_DistribuicaoMarchant",
        "TF_DigitacaoPedidoListaCortesProdutos",
    };
    Application()->OnException = [](std::exception_ptr) {};
    QStringList achados, recusadas;
    int vistas = 0;
    for (const Tela &t : TodasAsTelas()) {
        const QString nome = QString::fromLatin1(t.nome);
        if (comChamador.contains(nome))
            continue;
        // Outside the try below: a failed creation is not tolerated here and ends the test. Only
        // the showing may throw.
        TForm *f = t.cria();
        // Noted after the creation, so only boxes asked while the form is being shown count as its
        // reason for not staying open.
        const qsizetype caixasAntes = caixas->vistas.size();
        // An opening that refuses without its caller's rows still leaves the window shown.
        try {
            f->show();
        } catch (...) {
        }
        // Gives the window its frame and lets a form that closes itself on opening do so, before
        // its visibility is judged.
        QCoreApplication::processEvents();
        // Three outcomes are told apart. A visible form is reviewed and counted. A hidden one that
        // asked something is taken as a refusal. A hidden one that said nothing is a finding,
        // because a clerk would see no window and no reason.
        if (f->isVisible()) {
            ++vistas;
            achados << RevisaTela(f);
            f->hide();
        } else if (caixas->vistas.size() > caixasAntes) {
            recusadas << nome;  // closed after its own message (a right or parameter the demo lacks)
        } else {
            achados << nome + QStringLiteral(": não abriu");
        }
        delete f;
    }
    Application()->OnException = nullptr;
    // Comes after the loop, when the forms made from these callers have been deleted, so no child
    // is destroyed twice.
    SoltaChamadores();
    EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
    // Exactly one refusal is expected, by name. Another form that begins to refuse, or this one
    // opening after all, fails the test and asks for the list to be looked at again.
    EXPECT_EQ(recusadas, QStringList{QStringLiteral("TF_Solicita_Alteracao_Limite_Credito")});
    // Ties the three groups together: all screens, less the 24 left to their callers, less the one
    // refused. A form added to TodasAsTelas raises the expected number by itself, and must then be
    // shown or be entered in the list above.
    EXPECT_EQ(vistas, int(TodasAsTelas().size()) - comChamador.size() - recusadas.size());
}
