// The "Multi CTe" tab: the CT-e the transport workflow recorded and has not finished, with the
// received document and the incoming note made of each; the unattended import of the current one
// through the current import form, its refusals and errors kept on the row; and the positioning
// on the row's document or note.
#include "incoming/ImportacaoXmlGravacao.h"
#include "incoming/RegrasImpostoEntrada.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "incoming/U_Nota_Entrada_Pesquisa.h"
#include "framework/UnidadeTrabalho.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "sys/Application.h"
#include "xml/XmlDom.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

namespace {

const QString kComplementar = QStringLiteral("MULTICTE COMPLEMENTAR");
// The column holds at most this many characters; a longer text keeps its beginning.
constexpr int kTamanhoErro = 4000;

QString descricaoSituacao(const char *coluna)
{
    return QStringLiteral("CASE %1 WHEN 'A' THEN 'Autorizada' WHEN 'C' THEN 'Cancelada' WHEN 'G' THEN 'Denegada' WHEN 'D' THEN 'Digitação'\n"
                          "       WHEN 'P' THEN 'Processamento' WHEN 'R' THEN 'Rejeitada' WHEN 'T' THEN 'Transmitida' WHEN 'V' THEN 'Validada'\n"
                          "       WHEN 'I' THEN 'Incompleta' END")
        .arg(QLatin1String(coluna));
}

// The received document's, the issuer's and the incoming note's columns, the same in both branches.
QString colunasComuns()
{
    return descricaoSituacao("I.CTE_SITUACAO")
           + QStringLiteral(" DESCRICAO_CTE_SITUACAO,\n"
                            "       MDE.ID_MDECONSULTARETORNO, MDE.CHAVE, MDE.SITUACAO_NFE SITUACAO, MDE.SERIE, MDE.NNF,\n"
                            "       MDE.CNPJ_EMITENTE CNPJ, MDE.NOME_EMITENTE NOMEEMITENTE, MDE.VALOR_TOTAL VALORTOTAL, MDE.DHEMI DTEMISSAO, MDE.HANDLE,\n"
                            "       UPPER(NVL(MDE.TIPO_CONSULTA, 'CTE')) ESPECIE, CASE WHEN MDE.XML_DOWNLOAD = 'S' THEN 'Sim' ELSE 'Não' END XML,\n"
                            "       NVL(MDE.ARQUIVO_XML_INVALIDO, 'N') ARQUIVO_XML_INVALIDO,\n"
                            "       NVL(MDE.CIENCIAOPERACAO_CONFIRMADA, 'N') CIENCIAOPERACAO_CONFIRMADA,\n"
                            "       ")
           + pesquisa_nota_entrada::colunaImportaXML(pesquisa_nota_entrada::CodigoEmitente)
           + QStringLiteral(" CODIGO_CLIENTE_FORNECEDOR,\n"
                            "       N.SEQUENCIAL_NOTA_ENTRADA, N.SITUACAO SITUACAO_NOTA_ENTRADA, N.NOTA_ENTRADA DOCUMENTO_NOTA_ENTRADA,\n"
                            "       N.DATA_EMISSAO EMISSAO_NOTA_ENTRADA, N.SERIE SERIE_NOTA_ENTRADA\n");
}

// The received document and the latest incoming note of the CT-e's key, with the note's issuer.
QString juncoes(bool documentoObrigatorio)
{
    return QStringLiteral("  %1 JOIN NOVRA_FIS.MDE_CONSULTARETORNO MDE ON MDE.ID_MDECONSULTARETORNO =\n"
                          "       (SELECT MAX(M2.ID_MDECONSULTARETORNO) FROM NOVRA_FIS.MDE_CONSULTARETORNO M2 WHERE M2.CHAVE = I.CTE_CHAVE_ACESSO)\n"
                          "  LEFT JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA =\n"
                          "       (SELECT MAX(N2.SEQUENCIAL_NOTA_ENTRADA) FROM NOVRA_MAT.NOTA_ENTRADA N2 WHERE N2.CHAVE_ACESSO_NFE = I.CTE_CHAVE_ACESSO)\n"
                          "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
                          "  LEFT JOIN NOVRA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
                          " WHERE NVL(I.CTE_FINALIZADO, 0) = 0\n"
                          "   AND (:ELIMINAR_FILTRO_DATA = 1 OR TRUNC(I.CTE_DATA_EMISSAO) BETWEEN :data_inicial AND :data_final)\n"
                          "   /*FILTRO*/\n")
        .arg(documentoObrigatorio ? QStringLiteral("INNER") : QStringLiteral("LEFT"));
}

QString sqlMultiCte()
{
    return QStringLiteral("SELECT 'MultiCTe' TIPO, I.ID_ITEM_MULTICTE, I.SEQUENCIAL_ROMANEIO, I.SEQUENCIAL_PEDIDO, I.INTEGRADO, I.PROTOCOLO_INTEGRACAO,\n"
                          "       I.PROTOCOLO_INTEGRACAO_CARGA, I.TOKEN_NF, I.CTE_NUMERO, I.CTE_SERIE, I.CTE_CHAVE_ACESSO, I.CTE_DATA_EMISSAO, I.CTE_SITUACAO,\n"
                          "       I.CTE_XML, I.CTE_LOG_ERROS, I.CTE_FINALIZADO,\n       ")
           + colunasComuns() + QStringLiteral("  FROM NOVRA_VEN.ITEM_MULTICTE I\n") + juncoes(false)
           + QStringLiteral("UNION ALL\n"
                            "SELECT 'MultiCTe Complementar' TIPO, I.ID_MULTICTE_COMPLEMENTAR ID_ITEM_MULTICTE, NULL SEQUENCIAL_ROMANEIO, NULL SEQUENCIAL_PEDIDO,\n"
                            "       I.INTEGRADO, I.PROTOCOLO_INTEGRACAO, NULL PROTOCOLO_INTEGRACAO_CARGA, NULL TOKEN_NF, I.CTE_NUMERO, I.CTE_SERIE,\n"
                            "       I.CTE_CHAVE_ACESSO, I.CTE_DATA_EMISSAO, I.CTE_SITUACAO, I.CTE_XML, I.CTE_LOG_ERROS, I.CTE_FINALIZADO,\n       ")
           + colunasComuns() + QStringLiteral("  FROM NOVRA_VEN.MULTICTE_COMPLEMENTAR I\n") + juncoes(true) + QStringLiteral(" ORDER BY 2 DESC");
}

// The company's multi-CT-e parameters, its own row before the one of the company it is a branch
// of. The ledger account is read for the same company; one configured but not found reads as
// not configured.
QString sqlParametroMultiCte()
{
    return QStringLiteral("SELECT NVL(P.MULTICTE_CATEGORIA, 0) MULTICTE_CATEGORIA, NVL(P.MULTICTE_COMP_CATEGORIA, 0) MULTICTE_COMP_CATEGORIA,\n"
                          "       NVL(P.MULTICTE_CONTA_CONTABIL, 0) MULTICTE_CONTA_CONTABIL, NVL(P.MULTICTE_OBJETO_CUSTO, 0) MULTICTE_OBJETO_CUSTO,\n"
                          "       CC.DESCRICAO DESCR_CONTA_CONTABIL_MC, OC.DESCRICAO DESCR_OBJETO_CUSTO_MC,\n"
                          "       NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO, CC.CONTA\n"
                          "  FROM NOVRA_VEN.PARAMETROS P\n"
                          "  LEFT JOIN NOVRA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = P.MULTICTE_CONTA_CONTABIL AND CC.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                          "  LEFT JOIN NOVRA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = P.MULTICTE_OBJETO_CUSTO\n"
                          " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                          "    OR P.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)\n"
                          " ORDER BY CASE WHEN P.CODIGO_EMPRESA = :CODIGO_EMPRESA THEN 0 ELSE 1 END");
}

QString textoDoErro(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const EXMLDocError &x) {
        return x.message();
    } catch (const Exception &x) {
        return x.Message();
    } catch (const std::exception &x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
    }
    return QString();
}

QString textoDoErroAtual() { return textoDoErro(std::current_exception()); }

// For one import the application's handler of unhandled errors is the workspace's, the previous
// one back however the import ends.
class TratadorErroMultiCte {
public:
    explicit TratadorErroMultiCte(TF_Nota_Entrada_Novo *ws) : m_anterior(Application()->OnException)
    {
        Application()->OnException = [ws](std::exception_ptr e) { ws->NotificarErroMultiCTE(e); };
    }
    ~TratadorErroMultiCte() { Application()->OnException = m_anterior; }
    TratadorErroMultiCte(const TratadorErroMultiCte &) = delete;
    TratadorErroMultiCte &operator=(const TratadorErroMultiCte &) = delete;

private:
    std::function<void(std::exception_ptr)> m_anterior;
};

// The panel centred over the workspace and repainted, hidden again on every way out.
class PainelCriandoNota {
public:
    explicit PainelCriandoNota(QWidget *painel) : m_painel(painel)
    {
        if (QWidget *pai = m_painel->parentWidget())
            m_painel->move((pai->width() - m_painel->width()) / 2, (pai->height() - m_painel->height()) / 2);
        m_painel->raise();
        m_painel->show();
        m_painel->repaint();
    }
    ~PainelCriandoNota() { m_painel->hide(); }
    PainelCriandoNota(const PainelCriandoNota &) = delete;
    PainelCriandoNota &operator=(const PainelCriandoNota &) = delete;

private:
    QWidget *m_painel;
};

// The V3 form made by the import, freed however the import ends.
struct FormularioV3 {
    ~FormularioV3()
    {
        delete F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
    }
};

}  // namespace

void TF_Nota_Entrada_Novo::montaMultiCte()
{
    Q_MultiCTE->SQL.SetText(sqlMultiCte());
    Q_MultiCTE->SetCachedUpdates(true);
    Q_ParametroMultiCte = NovaQuery(this, QStringLiteral("Q_ParametroMultiCte"), sqlParametroMultiCte());
    TcxGridDBBandedTableView *v = view_MultiCTE;
    v->AddBand(QStringLiteral("Multi CTe"));
    v->AddBand(QStringLiteral("Nota Entrada"));
    const struct {
        int banda;
        const char *campo, *titulo;
        int largura;
    } colunas[] = {
        {0, "TIPO", "Tipo", 130},
        {0, "CTE_NUMERO", "Documento", 80},
        {0, "CTE_SERIE", "Série", 45},
        {0, "CTE_CHAVE_ACESSO", "Chave de Acesso", 290},
        {0, "CTE_DATA_EMISSAO", "Data Emissão", 85},
        {0, "DESCRICAO_CTE_SITUACAO", "Situação", 90},
        {0, "NOMEEMITENTE", "Emitente", 160},
        {0, "CTE_LOG_ERROS", "Erro", 300},
        {1, "DOCUMENTO_NOTA_ENTRADA", "Documento", 80},
        {1, "SERIE_NOTA_ENTRADA", "Série", 45},
        {1, "EMISSAO_NOTA_ENTRADA", "Data Emissão", 85},
        {1, "SITUACAO_NOTA_ENTRADA", "Situação", 60},
    };
    for (const auto &c : colunas)
        v->AddColumn(c.banda, QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    v->BandsChanged();
    v->ColumnsChanged();
    v->OnDblClick = [this](QObject *s) { btnPosicinarInconcistenciaClick(s); };

    auto botao = [this](const char *nome, const QString &texto, const std::function<void(QObject *)> &acao) {
        auto *b = new TSpeedButton(tsMultiCte, texto);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(texto);
        b->OnClick = acao;
        return b;
    };
    btnImportarMultiCTE = botao("btnImportarMultiCTE", QStringLiteral("Importar Multi CTe"), [this](QObject *s) { btnImportarMultiCTEClick(s); });
    btnPosicinarInconcistencia = botao("btnPosicinarInconcistencia", QStringLiteral("Posicionar na Inconsistência"),
                                       [this](QObject *s) { btnPosicinarInconcistenciaClick(s); });
    auto *aba = qobject_cast<QBoxLayout *>(tsMultiCte->layout());
    if (auto *topo = aba ? qobject_cast<QBoxLayout *>(aba->itemAt(0)->layout()) : nullptr) {
        topo->addWidget(btnImportarMultiCTE);
        topo->addWidget(btnPosicinarInconcistencia);
    }

    auto *painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("pnlCriandoNotaMultiCte"));
    painel->setFrameShape(QFrame::Panel);
    painel->setAutoFillBackground(true);
    auto *l = new QVBoxLayout(painel);
    auto *rotulo = new QLabel(QStringLiteral("Aguarde, criando nota!"), painel);
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    rotulo->setFont(fonte);
    rotulo->setAlignment(Qt::AlignCenter);
    l->addWidget(rotulo);
    painel->setFixedSize(280, 60);
    painel->hide();
    pnlCriandoNotaMultiCte = painel;
}

void TF_Nota_Entrada_Novo::GravaLogErroMultiCTE(int FProtocoloIntegracao, const QString &FMessage)
{
    const bool complementar = Q_MultiCTE->Active() && !Q_MultiCTE->IsEmpty()
                              && Q_MultiCTE->FieldByName(QStringLiteral("TIPO"))->AsString().toUpper() == kComplementar;
    const QString tabela = complementar ? QStringLiteral("NOVRA_VEN.MULTICTE_COMPLEMENTAR") : QStringLiteral("NOVRA_VEN.ITEM_MULTICTE");
    // A unit of its own: the text outlives the failure it reports.
    UnidadeTrabalho unidade(Q_MultiCTE->database(), QStringLiteral("NOVRA_LOG_MULTICTE"));
    auto q = NovaConsulta(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET CTE_LOG_ERROS = :ERRO WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO"));
    q->ParamByName(QStringLiteral("ERRO"))->SetAsString(FMessage.left(kTamanhoErro));
    q->ParamByName(QStringLiteral("PROTOCOLO"))->SetAsInteger(FProtocoloIntegracao);
    q->ExecSQL();
    unidade.confirma();
}

void TF_Nota_Entrada_Novo::NotificarErroMultiCTE(std::exception_ptr e)
{
    if (!Q_MultiCTE->Active() || Q_MultiCTE->IsEmpty())
        return;
    GravaLogErroMultiCTE(Q_MultiCTE->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsInteger(), textoDoErro(e));
}

void TF_Nota_Entrada_Novo::btnImportarMultiCTEClick(QObject *)
{
    TQuery *q = Q_MultiCTE;
    if (!q->Active() || q->IsEmpty())
        return;
    const int protocolo = q->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsInteger();
    try {
        GravaLogErroMultiCTE(protocolo, QString());
        if (!ImpostoEntradaAutomatico())
            throw Exception(QStringLiteral("É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte"));
        const QDate inicio = InicioImpostoEntradaAutomatico().toDateTime().date();
        if (q->FieldByName(QStringLiteral("CTE_DATA_EMISSAO"))->AsDateTime().date() < inicio)
            throw Exception(QStringLiteral("Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático"));
        TQuery *p = Q_ParametroMultiCte;
        p->Close();
        p->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
        p->Open();
        const bool complementar = q->FieldByName(QStringLiteral("TIPO"))->AsString().toUpper() == kComplementar;
        id_categoria_MultiCTe = p->IsEmpty() ? 0 : p->FieldByName(complementar ? QStringLiteral("MULTICTE_COMP_CATEGORIA") : QStringLiteral("MULTICTE_CATEGORIA"))->AsFloat();
        if (id_categoria_MultiCTe == 0)
            throw Exception(QStringLiteral("Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\r"
                                           "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\"."));
        if (p->FieldByName(QStringLiteral("MULTICTE_CONTA_CONTABIL"))->AsFloat() == 0 || p->FieldByName(QStringLiteral("CONTA"))->AsString().trimmed().isEmpty())
            throw Exception(QStringLiteral("Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\r"
                                           "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Conta Contábil\"."));
        if (p->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() == 1 && p->FieldByName(QStringLiteral("MULTICTE_OBJETO_CUSTO"))->AsFloat() == 0)
            throw Exception(QStringLiteral("Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!\r"
                                           "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Objeto de Custo\"."));
        const PainelCriandoNota painel(pnlCriandoNotaMultiCte);
        ImportaCTeMultiCTe(EmpresaSelecionada(), q->FieldByName(QStringLiteral("CTE_CHAVE_ACESSO"))->AsString(), q->FieldByName(QStringLiteral("NNF"))->AsString());
    } catch (...) {
        const QString texto = textoDoErroAtual();
        GravaLogErroMultiCTE(protocolo, texto);
    }
    btnLocalizaClick(nullptr);
}

void TF_Nota_Entrada_Novo::ImportaCTeMultiCTe(const QVariant &empresa, const QString &chave, const QString &)
{
    TQuery *q = Q_MultiCTE;
    const int protocolo = q->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsInteger();
    Q_ParametrosManager->Close();
    Q_ParametrosManager->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa.toDouble());
    Q_ParametrosManager->Open();
    const ParametrosManagerEntrada parametros = LeParametrosManagerEntrada(Q_ParametrosManager);
    codEmpresa = empresa;
    const QString texto = q->FieldByName(QStringLiteral("CTE_XML"))->AsString();
    if (texto.trimmed().isEmpty()) {
        GravaLogErroMultiCTE(protocolo, QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") + chave + QStringLiteral(" não encontrada!"));
        return;
    }
    // A key the company has entered already (an earlier press, or the received documents'
    // import) makes no second invoice.
    const QString repetida = importacao_xml_grava::TextoChaveRepetida(empresa.toDouble(), chave);
    if (!repetida.isEmpty())
        throw Exception(repetida);
    const QStringList xml{texto};
    const QString sufixo = QStringLiteral(" - Chave de Acesso: ") + chave;
    QString versao;
    try {
        versao = RetornaVersaoXml(xml, QStringLiteral("CTE"));
    } catch (...) {
        GravaLogErroMultiCTE(protocolo, QStringLiteral("Erro ao importar XML: ") + textoDoErroAtual() + sufixo);
        return;
    }
    // CT-e 3.00 and 4.00 both go to the current form; an earlier layout is refused here.
    if (versao != QLatin1String("3.00") && versao != QLatin1String("4.00")) {
        GravaLogErroMultiCTE(protocolo, QStringLiteral("Erro ao importar XML: Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!") + sufixo);
        return;
    }
    const TratadorErroMultiCte tratador(this);
    // The unattended switch for this import only: off again however it ends.
    const TImportacaoAutomatica automatica;
    const FormularioV3 libera;
    try {
        InicializaDeParaV3(xml, QStringLiteral("CTE"));
    } catch (...) {
        GravaLogErroMultiCTE(protocolo, QStringLiteral("Erro ao importar XML: ") + textoDoErroAtual() + sufixo);
        return;
    }
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *f = F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    if (!f)
        return;
    f->UfEmpresa = parametros.uf;
    f->HabilitaDesabilitaImpostoEntradaAutomatico();
    f->CarregaDadosNotaFiscal();
    const QString emissao = q->FieldByName(QStringLiteral("CTE_DATA_EMISSAO"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    f->edt_DataEmi->setText(emissao);
    f->edt_Data->setText(emissao);
    f->edt_CategoriaEntrada->setText(QString::number(qint64(id_categoria_MultiCTe)));
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    TQuery *p = Q_ParametroMultiCte;
    f->MultiCte_CONTA = p->FieldByName(QStringLiteral("CONTA"))->AsString().toDouble();
    f->MultiCte_OBJETO_CUSTO = p->FieldByName(QStringLiteral("MULTICTE_OBJETO_CUSTO"))->AsFloat();
    f->MultiCte_DESCR_CONTA_CONTABIL_MC = p->FieldByName(QStringLiteral("DESCR_CONTA_CONTABIL_MC"))->AsString();
    f->MultiCte_DESCR_OBJETO_CUSTO_MC = p->FieldByName(QStringLiteral("DESCR_OBJETO_CUSTO_MC"))->AsString();
    // Nobody is there to edit the new note: it is not opened after the save.
    f->OnAbreNotaImportada = [](double) {};
    f->B_GravaClick(f->B_Grava);
}

void TF_Nota_Entrada_Novo::btnPosicinarInconcistenciaClick(QObject *)
{
    TQuery *q = Q_MultiCTE;
    if (!q->Active() || q->IsEmpty())
        return;
    const int campo = ComboCampo->ItemIndex();
    const QString operador = ComboOperador->Text();
    const QString conteudo = Word_Search->text();
    const QString chave = q->FieldByName(QStringLiteral("CTE_CHAVE_ACESSO"))->AsString();
    const bool comNota = !q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->IsNull();
    const QString situacao = q->FieldByName(QStringLiteral("SITUACAO_NOTA_ENTRADA"))->AsString();
    auto devolve = [&] {
        ComboCampo->SetItemIndex(campo);
        ComboOperador->SetItemIndex(ComboOperador->Items().indexOf(operador));
        Word_Search->setText(conteudo);
    };
    try {
        ComboCampo->SetItemIndex(pesquisa_nota_entrada::ChaveAcesso);
        ComboOperador->SetItemIndex(ComboOperador->Items().indexOf(QStringLiteral("=")));
        Word_Search->setText(chave);
        TTabSheet *destino = comNota ? tsNotasEntrada : tsImportacaoXML;
        const bool mudou = pgPrincipal->ActivePage() != destino;
        pgPrincipal->SetActivePage(destino);
        // The tab change searches, unless it keeps a loaded list of received documents.
        if (!mudou || (destino == tsImportacaoXML && Q_ImportaXML->Active()))
            btnLocalizaClick(pgPrincipal);
        if (comNota && (situacao == QLatin1String("A") || situacao == QLatin1String("D")) && Q_Nota_Entrada->Active() && !Q_Nota_Entrada->IsEmpty())
            B_Altera->Click();
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}
