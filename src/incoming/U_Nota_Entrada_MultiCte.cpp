// The "Multi CTe" tab: the CT-e the transport workflow recorded and has not finished, with the
// received document and the incoming note made of each; the unattended import of the current one
// through the current import form, its refusals and errors kept on the row; and the positioning
// on the row's document or note.
#include "incoming/ImportacaoCteAutomatica.h"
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

// Compared with TIPO after toUpper(), so the literal 'MultiCTe Complementar' that the second
// branch of sqlMultiCte selects matches it. If the two texts drift apart, a complementary row is
// taken for an ordinary one: its log goes to ITEM_MULTICTE and its parameters are checked as if it
// were not complementary.
const QString kComplementar = QStringLiteral("MULTICTE COMPLEMENTAR");

// The CASE has no ELSE, so a letter outside the list, or a null, gives a null description. The
// column name is pasted into the SQL text, so pass a fixed name from the code and not a value.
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
    // The text follows straight after the branch's own columns, which must therefore end in a
    // comma. It counts on the aliases I, from the branch's FROM, and MDE and N, from juncoes. A
    // column added here reaches both branches at the same position, which the UNION ALL needs.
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
    // UNION ALL pairs columns by position, so the complementary branch fills the ones it lacks
    // with NULL and gives its own id under the name ID_ITEM_MULTICTE. ORDER BY 2 means that second
    // column, highest id first; a column put before it would change the order of the list without
    // any error.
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

// The panel centred over the workspace and repainted, hidden again on every way out.
class PainelCriandoNota {
public:
    explicit PainelCriandoNota(QWidget *painel) : m_painel(painel)
    {
        // Without a parent the panel stays where it is. The repaint draws it at once, since show()
        // alone leaves the drawing to an event loop that the import may keep waiting.
        if (QWidget *pai = m_painel->parentWidget())
            m_painel->move((pai->width() - m_painel->width()) / 2, (pai->height() - m_painel->height()) / 2);
        m_painel->raise();
        m_painel->show();
        m_painel->repaint();
    }
    ~PainelCriandoNota() { m_painel->hide(); }
    // A copy would hide the panel when the first of the two objects went away, while the import
    // was still running.
    PainelCriandoNota(const PainelCriandoNota &) = delete;
    PainelCriandoNota &operator=(const PainelCriandoNota &) = delete;

private:
    QWidget *m_painel;
};

}  // namespace

void TF_Nota_Entrada_Novo::montaMultiCte()
{
    Q_MultiCTE->SQL.SetText(sqlMultiCte());
    Q_MultiCTE->SetCachedUpdates(true);
    Q_ParametroMultiCte = NovaQuery(this, QStringLiteral("Q_ParametroMultiCte"), SqlParametroMultiCte());
    TcxGridDBBandedTableView *v = view_MultiCTE;
    v->AddBand(QStringLiteral("Multi CTe"));
    v->AddBand(QStringLiteral("Nota Entrada"));
    // The number in banda follows the order of the AddBand calls above: 0 is the CT-e, 1 the
    // incoming note. The titles go through fromUtf8 because of their accents, while the field
    // names are plain ASCII.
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
    // The first item of the tab's layout is the period line, and its stretch pushes these buttons
    // to the right. Anything inserted above that line would receive the buttons instead, or leave
    // them outside any layout if it were not a box layout.
    auto *aba = qobject_cast<QBoxLayout *>(tsMultiCte->layout());
    if (auto *topo = aba ? qobject_cast<QBoxLayout *>(aba->itemAt(0)->layout()) : nullptr) {
        topo->addWidget(btnImportarMultiCTE);
        topo->addWidget(btnPosicinarInconcistencia);
    }

    // The panel belongs to the form and to no layout, so it can lie over whichever tab is shown.
    // Its fixed size is what the centring in PainelCriandoNota works with.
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
    // The table is chosen by the row the query stands on at the moment of the call, not by the
    // protocol number. The query must therefore still be on the imported row when an error is
    // logged; closed or empty, it leads to ITEM_MULTICTE.
    const bool complementar = Q_MultiCTE->Active() && !Q_MultiCTE->IsEmpty()
                              && Q_MultiCTE->FieldByName(QStringLiteral("TIPO"))->AsString().toUpper() == kComplementar;
    GravaLogErroMultiCte(Q_MultiCTE->database(), complementar ? QStringLiteral("NOVRA_VEN.MULTICTE_COMPLEMENTAR") : QStringLiteral("NOVRA_VEN.ITEM_MULTICTE"),
                         FProtocoloIntegracao, FMessage);
}

void TF_Nota_Entrada_Novo::NotificarErroMultiCTE(std::exception_ptr e)
{
    // With no current row there is no protocol to log under, so the error is dropped here.
    if (!Q_MultiCTE->Active() || Q_MultiCTE->IsEmpty())
        return;
    GravaLogErroMultiCTE(Q_MultiCTE->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsInteger(), TextoDoErroMultiCte(e));
}

void TF_Nota_Entrada_Novo::btnImportarMultiCTEClick(QObject *)
{
    TQuery *q = Q_MultiCTE;
    if (!q->Active() || q->IsEmpty())
        return;
    // Read before the try, so the catch below can log under the same protocol whatever the import
    // did to the query.
    const int protocolo = q->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsInteger();
    try {
        // An empty message wipes the error of an earlier attempt, so what the row shows afterwards
        // comes from this one. The parameters are checked next and kept in m_parametrosMultiCte,
        // where ImportaCTeMultiCTe picks them up.
        GravaLogErroMultiCTE(protocolo, QString());
        const bool complementar = q->FieldByName(QStringLiteral("TIPO"))->AsString().toUpper() == kComplementar;
        m_parametrosMultiCte = ConfereParametrosMultiCte(Q_ParametroMultiCte, EmpresaSelecionada(), q->FieldByName(QStringLiteral("CTE_DATA_EMISSAO"))->AsDateTime(),
                                                         complementar);
        id_categoria_MultiCTe = m_parametrosMultiCte.categoria;
        // It lives as long as the try block, so the panel is already hidden when the catch writes
        // the log and when the list is searched again.
        const PainelCriandoNota painel(pnlCriandoNotaMultiCte);
        ImportaCTeMultiCTe(EmpresaSelecionada(), q->FieldByName(QStringLiteral("CTE_CHAVE_ACESSO"))->AsString(), q->FieldByName(QStringLiteral("NNF"))->AsString());
    } catch (...) {
        GravaLogErroMultiCTE(protocolo, TextoDoErroMultiCte(std::current_exception()));
    }
    // Reached after success and after a logged failure alike: the new search brings in the note
    // just made or the error text. The exception does not travel further than the catch.
    btnLocalizaClick(nullptr);
}

void TF_Nota_Entrada_Novo::ImportaCTeMultiCTe(const QVariant &empresa, const QString &chave, const QString &)
{
    codEmpresa = empresa;
    CteMultiCte cte = CteDaLinha(Q_MultiCTE, Q_ParametrosManager, empresa, chave,
                                 [this](const QStringList &xml, const QString &especie) { return RetornaVersaoXml(xml, especie); });
    // This tab enters the CT-e on the day it was issued.
    cte.entrada = cte.emissao;
    cte.parametros = m_parametrosMultiCte;
    // Errors handed to this handler during the import are written on the current row by
    // NotificarErroMultiCTE. Both guards must be alive before the import starts; they are undone
    // in reverse order, the unattended switch first.
    const TTratadorErroMultiCte tratador([this](std::exception_ptr e) { NotificarErroMultiCTE(e); });
    // The unattended switch for this import only: off again however it ends.
    const TImportacaoAutomatica automatica;
    ImportaCteMultiCte(this, cte);
}

void TF_Nota_Entrada_Novo::btnPosicinarInconcistenciaClick(QObject *)
{
    TQuery *q = Q_MultiCTE;
    if (!q->Active() || q->IsEmpty())
        return;
    // The search line is borrowed to find one document, so its three settings are saved first and
    // devolve puts them back on success and on failure. The row's values are also copied here,
    // before the tab changes and other searches run.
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
        // A CT-e that already has a note is looked up among the notes, one without a note among
        // the received documents. For example, with SEQUENCIAL_NOTA_ENTRADA null the target is
        // tsImportacaoXML.
        TTabSheet *destino = comNota ? tsNotasEntrada : tsImportacaoXML;
        const bool mudou = pgPrincipal->ActivePage() != destino;
        pgPrincipal->SetActivePage(destino);
        // The tab change searches, unless it keeps a loaded list of received documents.
        if (!mudou || (destino == tsImportacaoXML && Q_ImportaXML->Active()))
            btnLocalizaClick(pgPrincipal);
        // The note is opened for editing when the Multi CTe row showed it as A or D and the search
        // really found it; in any other situation the user is just left on the row.
        if (comNota && (situacao == QLatin1String("A") || situacao == QLatin1String("D")) && Q_Nota_Entrada->Active() && !Q_Nota_Entrada->IsEmpty())
            B_Altera->Click();
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}
