/*
 * Asks for a company, an emitter and a number range, posts a CT-e range cancellation to the eDoc
 * server and records the answer. The inherited form supplies the range edits, the grid and the
 * posting, while this class adds the emitter and the CT-e tables. Opening reserves a row id, then
 * proposes the emitter belonging to the company; m_emitente holds the current choice, with 0 for
 * none. After a reply is accepted, the row is inserted, the grid reloaded and a new id reserved,
 * in that order.
 */
#include "edoc/U_Inutilizacao_CTe.h"

#include "db/DatabaseError.h"
#include "edoc/U_eDoc_Manager.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A CT-e emitter: a carrier entity that issues CT-e.
const char *const kEmitentes = "SELECT /*9037*/ E.ID_ENTIDADE, E.CODIGO_ENTIDADE, E.NOME, NOVRA.SO_NUMERO(E.CNPJ_CPF) CNPJ\n"
                               "  FROM NOVRA_VEN.ENTIDADE E\n"
                               "  JOIN NOVRA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = E.ID_ENTIDADE AND NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 1\n";

}  // namespace

// Adds the company and emitter row to the inherited panel and sets up the grid columns.
TF_Inutilizacao_CTe::TF_Inutilizacao_CTe(QWidget *owner) : TF_InutilizacaoBase(owner)
{
    setObjectName(QStringLiteral("F_Inutilizacao_CTe"));
    SetCaption(QStringLiteral("Inutilização CTe"));
    auto *h = new QHBoxLayout;
    h->addWidget(new TLabel(Panel_Client, QStringLiteral("Empresa")));
    DBLookupComboBox1 = new TComboBox(Panel_Client);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    h->addWidget(DBLookupComboBox1, 2);
    h->addWidget(new TLabel(Panel_Client, QStringLiteral("Emitente")));
    edtEmitente = new TEdit(Panel_Client);
    edtEmitente->setObjectName(QStringLiteral("edtEmitente"));
    h->addWidget(edtEmitente);
    sbEmitente = new TSpeedButton(Panel_Client);
    sbEmitente->setObjectName(QStringLiteral("sbEmitente"));
    sbEmitente->setText(QStringLiteral("..."));
    h->addWidget(sbEmitente);
    lblEmitente = new TLabel(Panel_Client);
    lblEmitente->setObjectName(QStringLiteral("lblEmitente"));
    h->addWidget(lblEmitente, 2);
    // Relies on the base class having given the panel a QVBoxLayout, as the cast is not checked.
    // Position 0 puts the row above what the base placed there.
    static_cast<QVBoxLayout *>(Panel_Client->layout())->insertLayout(0, h);
    edtEmitente->OnExit = [this](QObject *) { edtEmitenteExit(); };
    edtEmitente->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        // F3 works as the button does, and just while the button is enabled. Setting the key to 0
        // marks it as handled.
        if (key == VK_F3 && sbEmitente->isEnabled()) {
            key = 0;
            sbEmitenteClick(sbEmitente);
        }
    };
    sbEmitente->OnClick = [this](QObject *s) { sbEmitenteClick(s); };
    DBLookupComboBox1->OnCloseUp = [this](QObject *, int) { DBLookupComboBox1CloseUp(); };
    // The field names must match the columns selected in atualizaGrid. Titles are read as UTF-8
    // because of their accents.
    for (const auto &c : {std::pair{"SERIE", "Série"}, {"NUMERO_INICIAL", "Faixa Inicial"}, {"NUMERO_FINAL", "Faixa Final"}, {"MOTIVO", "Motivo"},
                          {"DATA_CRIACAO", "Data"}, {"NUMERO_PROTOCOLO", "Protocolo"}, {"USUARIO_CRIACAO", "Usuário"}})
        cxGrid1DBTableView1->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), 90);
    cxGrid1DBTableView1->ColumnsChanged();
}

// With no company selected the data is empty and the result is 0.
double TF_Inutilizacao_CTe::empresaEscolhida() const { return DBLookupComboBox1->currentData().toDouble(); }

void TF_Inutilizacao_CTe::FormShow()
{
    TF_Single_Form5::FormShow();
    {
        // Keeps the combo silent while it is cleared and refilled, so no listener reacts to a
        // half-built list.
        const QSignalBlocker b(DBLookupComboBox1);
        DBLookupComboBox1->clear();
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        // Offers the permitted companies, sorted by the text shown; company 3 appears as "(03) "
        // plus its name.
        q.SQL.SetText(QStringLiteral("SELECT /*9037*/ E.CODIGO_EMPRESA, '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL DESCRICAO\n"
                                     "  FROM NOVRA_FIS.EMPRESA E\n"
                                     " WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM NOVRA.EMPRESAS_PERMITIDAS)\n"
                                     " ORDER BY 2"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            DBLookupComboBox1->addItem(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
        // The items hold doubles, so the current company is searched as a double too. If it is not
        // among them, the index is -1 and the combo shows no choice.
        const int atual = DBLookupComboBox1->findData(EmpresaAtual().toDouble());
        DBLookupComboBox1->setCurrentIndex(atual);
    }
    limpaEdicao();
    // Has to run before the default emitter is set, because it resets m_emitente to 0 and would
    // otherwise wipe the proposal.
    iniciaLinha();
    setarEmitenteDefault();
}

void TF_Inutilizacao_CTe::iniciaLinha()
{
    // The id is drawn when the row is started, not when it is saved, so closing without sending
    // leaves a gap in the sequence.
    m_id = ProximoSequencial(QStringLiteral("novra_fis.sq_cte_inutilizacao"));
    m_emitente = 0;
}

// Looks for the emitter whose CNPJ, compared by digits alone, is that of the chosen company.
// m_emitentePadrao stays 0 when there is none, and validaRetornoInutilizacao uses that to decide
// whether the company is stored.
void TF_Inutilizacao_CTe::setarEmitenteDefault()
{
    m_emitentePadrao = 0;
    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // The shared SELECT ends after its join, so each user appends its own WHERE.
    q.SQL.SetText(QString::fromLatin1(kEmitentes) +
                  QStringLiteral(" WHERE NOVRA.SO_NUMERO(E.CNPJ_CPF) = (SELECT NOVRA.SO_NUMERO(CNPJ) FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA)"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresaEscolhida());
    q.Open();
    if (q.IsEmpty())
        return;
    m_emitente = m_emitentePadrao = q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
    // An emitter code already typed is kept; an empty edit or text that reads as 0 takes the
    // company's own. The call below then resolves whatever the edit holds, so m_emitente may end
    // up different from m_emitentePadrao.
    if (edtEmitente->Text().trimmed().toDouble() == 0)
        edtEmitente->SetText(q.FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsString());
    edtEmitenteExit();
}

void TF_Inutilizacao_CTe::edtEmitenteExit()
{
    const QString codigo = edtEmitente->Text().trimmed();
    if (codigo.isEmpty())
        return;
    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(QString::fromLatin1(kEmitentes) + QStringLiteral(" WHERE E.CODIGO_ENTIDADE = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(codigo.toDouble());
    q.Open();
    // An unknown code blanks the name and sets m_emitente to 0, which validaEspecifica refuses.
    lblEmitente->SetCaption(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME"))->AsString());
    m_emitente = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
    atualizaGrid();
}

// The lookup answers with the entity id, while the edit shows the entity code, so the code is
// fetched before the edit is filled.
void TF_Inutilizacao_CTe::sbEmitenteClick(QObject *)
{
    edtEmitente->setFocus();
    if (F_PesquisaGlobal5) {
        const QVariant id = F_PesquisaGlobal5->Open(QStringLiteral("SELECT E.CODIGO_ENTIDADE \"Emitente\", E.NOME \"Razão Social\", E.ID_ENTIDADE\n"
                                                                   "  FROM NOVRA_VEN.ENTIDADE E\n"
                                                                   "  JOIN NOVRA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = E.ID_ENTIDADE\n"
                                                                   " WHERE NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 1\n"
                                                                   " ORDER BY E.NOME"),
                                                    3, 2, 3, pgWordSearch);
        if (!id.isNull()) {
            m_emitente = id.toDouble();
            edtEmitente->SetText(BuscaValor(QStringLiteral("NOVRA_VEN.ENTIDADE"), QStringLiteral("CODIGO_ENTIDADE"), QStringLiteral("ID_ENTIDADE"), QString(), id)
                                     .toString());
        }
    }
    // Filling the edit from code does not leave it; this call loads the name and the grid. It also
    // runs when nothing was chosen and then refreshes the code already there.
    edtEmitenteExit();
}

void TF_Inutilizacao_CTe::DBLookupComboBox1CloseUp()
{
    atualizaGrid();
    // The new company may have another emitter of its own, so m_emitentePadrao must be worked out
    // again even when the typed emitter stays.
    setarEmitenteDefault();
}

// Lists the cancelled ranges of the current emitter, newest first. The filter is the emitter, not
// the company, and rows without a protocol are left out.
void TF_Inutilizacao_CTe::atualizaGrid()
{
    Q_Inutilizacoes->Close();
    Q_Inutilizacoes->SQL.SetText(QStringLiteral("SELECT /*9037*/ I.ID_CTE_INUTILIZACAO, I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, SUBSTR(I.MOTIVO, 1, 250) MOTIVO,\n"
                                                "       I.DATA_CRIACAO, I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO\n"
                                                "  FROM NOVRA_FIS.CTE_INUTILIZACAO I\n"
                                                " WHERE I.ID_ENTIDADE_EMIT = :EMITENTE AND I.NUMERO_PROTOCOLO IS NOT NULL\n"
                                                " ORDER BY I.DATA_CRIACAO DESC"));
    Q_Inutilizacoes->ParamByName(QStringLiteral("EMITENTE"))->SetAsFloat(m_emitente);
    Q_Inutilizacoes->Open();
}

bool TF_Inutilizacao_CTe::validaEspecifica()
{
    // 0 means no emitter was resolved, either because none was entered or because the code is
    // unknown.
    if (m_emitente == 0) {
        MessageBox(QStringLiteral("O Emitente deve ser preenchido!"), Caption(), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// Sends the range and records the result. The numeric argument has no name because it is not used
// here.
void TF_Inutilizacao_CTe::EnviaInutilizacao(const QString &numero_inicial, const QString &numero_final, double, const QString &serie,
                                            const QString &justificativa)
{
    const double empresa = empresaEscolhida();
    try {
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        // The two tables are not joined to each other; one row comes back when both the company's
        // parameters and the emitter exist, none when either is missing. The year is the
        // database's, in two digits, so 2024 gives 24.
        q.SQL.SetText(QStringLiteral("SELECT /*9037*/ TO_NUMBER(TO_CHAR(SYSDATE, 'YY')) ANO, P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO,\n"
                                     "       P.EDOC_SENHA, NOVRA.SO_NUMERO(ENT.CNPJ_CPF) CNPJ\n"
                                     "  FROM NOVRA_NFE.PARAMETROS P, NOVRA_VEN.ENTIDADE ENT\n"
                                     " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND ENT.ID_ENTIDADE = :EMITENTE"));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        q.ParamByName(QStringLiteral("EMITENTE"))->SetAsFloat(m_emitente);
        q.Open();
        if (q.IsEmpty()) {
            MessageBox(QStringLiteral("Parâmetros não cadastrados para empresa %1! Por Favor verifique!").arg(empresa), Caption(), MB_OK | MB_ICONERROR);
            throw Exception(QStringLiteral("Parâmetros não cadastrados para empresa %1!").arg(empresa));
        }
        auto v = [&q](const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); };
        // Rebuilt on each send from the chosen company's settings, so a change of company also
        // changes the server.
        ServerURL = EsquemaManagerEdoc() + QStringLiteral("://") + v("EDOC_HOST") + QLatin1Char(':') + v("EDOC_PORTA");
        const QList<QPair<QString, QString>> valores = {{QStringLiteral("Ano"), v("ANO")},      {QStringLiteral("cnpj"), v("CNPJ")},
                                                        {QStringLiteral("Serie"), serie},        {QStringLiteral("CTIni"), numero_inicial},
                                                        {QStringLiteral("CTFin"), numero_final}, {QStringLiteral("Justificativa"), justificativa}};
        QStringList campos;
        QString arquivo;
        // The values go out twice: as separate encoded fields and as plain lines collected in
        // arquivo. Series 1 gives the field Serie=1 and the line Serie=1 ended by CR LF.
        for (const auto &c : valores) {
            campos << c.first + QLatin1Char('=') + CodificaURL(c.second);
            arquivo += c.first + QLatin1Char('=') + c.second + QStringLiteral("\r\n");
        }
        // The collected text is encoded once, as a whole, so its line breaks and equal signs
        // arrive as content of this field.
        campos << QStringLiteral("arquivo=") + CodificaURL(arquivo);
        const QString resposta = posta(QStringLiteral("cte/inutiliza"), v("CNPJ"), v("EDOC_GRUPO"), v("EDOC_USUARIO"), v("EDOC_SENHA"), campos);
        // Comes before anything is recorded: an exception raised here skips the insert.
        validaException(resposta);
        // Set before the next call, which reads it when it stores the company.
        m_codigoEmpresa = empresa;
        validaRetornoInutilizacao(resposta);
    } catch (const EAbort &) {
        // An abort passes on without a message. This handler has to stand before the general one
        // to get its turn.
        throw;
    } catch (const std::exception &e) {
        MessageBox(QStringLiteral("Problemas ao inutilizar faixa de numeração!\r") + QString::fromUtf8(e.what()), Caption(), MB_OK | MB_ICONERROR);
    }
}

// Takes the server's reply apart, stores the cancellation and prepares the form for the next one.
void TF_Inutilizacao_CTe::validaRetornoInutilizacao(const QString &retorno)
{
    QString resto;
    setarProtocolo(protocoloDaResposta(retorno, resto));
    // The code after the protocol is dropped with its blank.
    const int branco = int(resto.indexOf(QLatin1Char(' ')));
    // With "102 Texto" left over, the blank is at 3 and the text from position 4, "Texto",
    // remains. Without a blank there is no text to keep.
    resto = branco < 0 ? QString() : resto.mid(branco + 1);
    setarRetorno(resto.trimmed());
    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("INSERT /*9037*/ INTO NOVRA_FIS.CTE_INUTILIZACAO (ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO,\n"
                                 "       USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT)\n"
                                 "VALUES (:ID, :SERIE, :INICIAL, :FINAL, SYSDATE, USER, :MOTIVO, :EMPRESA, :PROTOCOLO, :EMITENTE)"));
    q.ParamByName(QStringLiteral("ID"))->SetAsFloat(m_id);
    // Series, range and reason are read from the edits again, not from what was posted, so the
    // edits must not change between sending and this point.
    q.ParamByName(QStringLiteral("SERIE"))->SetAsString(DBEdit1->Text().trimmed());
    q.ParamByName(QStringLiteral("INICIAL"))->SetAsFloat(DBEdit2->Text().trimmed().toDouble());
    q.ParamByName(QStringLiteral("FINAL"))->SetAsFloat(DBEdit3->Text().trimmed().toDouble());
    q.ParamByName(QStringLiteral("MOTIVO"))->SetAsString(DBEdit4->Text());
    // Without an emitter of its own the company is not recorded.
    if (m_emitentePadrao != 0)
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(m_codigoEmpresa);
    else
        q.ParamByName(QStringLiteral("EMPRESA"))->Clear();
    q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(protocolo());
    q.ParamByName(QStringLiteral("EMITENTE"))->SetAsFloat(m_emitente);
    // If the insert fails, the exception reaches the handler in EnviaInutilizacao; the edits and
    // the reserved id then stay as they are, because the steps below are skipped.
    q.ExecSQL();
    // The explicit this is needed because the parameter retorno hides the inherited method of that
    // name.
    MessageBox(this->retorno(), Caption(), MB_OK | MB_ICONINFORMATION);
    // Reloads while m_emitente still holds the emitter just used; iniciaLinha sets it to 0.
    atualizaGrid();
    limpaEdicao();
    // The next row starts with no emitter until the emitter edit is left again.
    iniciaLinha();
}
