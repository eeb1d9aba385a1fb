// What follows "Envia" on the load-list tab: the slips of the authorised notes, the clients'
// shipment data files queued by e-mail, the card-sale checks before the batch and the capture
// after it; and "Desfazer Faturamento", which undoes the billing of ticked notes still in entry.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_ArquivoExpedicao.h"
#include "edoc/U_eDoc_RegistroBoletos.h"
#include "edoc/U_eDoc_SQL.h"

#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "framework/U_Reclassificacao.h"
#include "module/DataModule_Library.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Fiscal.h"
#include "orders/U_CieloCheckout.h"
#include "vcl/Dialogs.h"
#include "vcl/Progress.h"

#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

using edoc_sql::abre;

namespace {

// Marks success in the log, next to red for failures and black for progress.
const QColor kVerde(0, 128, 0);

// Writes a database number as plain digits. The default format of QString::number would turn
// 1234567 into "1.23457e+06"; this gives "1234567". Decimals are rounded away and a null value
// becomes "0".
QString inteiro(const QVariant &v) { return QString::number(v.toDouble(), 'f', 0); }

// Null while the data module does not exist, so callers test the pointer before any transaction
// call.
TDatabase *banco() { return DataModule_Library ? DataModule_Library->Database1 : nullptr; }

// Runs one statement with its values bound by name. It opens and commits nothing itself, so the
// work belongs to whatever transaction the caller has open.
void executaSql(QObject *dono, const QString &sql, const QList<QPair<QString, QVariant>> &parametros)
{
    TQuery q(dono);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
    for (const auto &p : parametros)
        q.ParamByName(p.first)->SetValue(p.second);
    q.ExecSQL();
}

QString substituiSemCaixa(QString texto, const QString &de, const QString &para)
{
    // Replaces every occurrence, whatever its case, with the searched text taken literally through
    // escape. The replacement is still read for back-references such as \1; the callers pass a
    // bare order number or nothing.
    return texto.replace(QRegularExpression(QRegularExpression::escape(de), QRegularExpression::CaseInsensitiveOption), para);
}

}  // namespace

// --- Slips after sending -------------------------------------------------------------------------

QString TF_eDoc::tipoRemessaContaPadrao()
{
    TQuery *aba = queryAbaAtiva();
    // Without a usable tab the company stays null, the equality in the statement matches no row
    // and the default below applies.
    const QVariant empresa = aba && aba->Active() && !aba->IsEmpty() ? aba->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() : QVariant();
    auto q = abre(this,
                  QStringLiteral("SELECT /*PRG#4236*/ CC.TIPO_REMESSA FROM NOVRA_FIN.PARAMETROS P\n"
                                 "  JOIN NOVRA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = P.SEQ_CONTA_CORRENTE_DEFAULT\n"
                                 " WHERE P.CODIGO_EMPRESA = :codigo_empresa"),
                  {{QStringLiteral("codigo_empresa"), empresa}});
    const QString tipo = q->IsEmpty() ? QString() : q->Fields(0)->AsString().trimmed();
    // No parameter row, no default account and a blank type all count as "SM", the value
    // gerarEnviarBoletos requires before it goes on to the slip form.
    return tipo.isEmpty() ? QStringLiteral("SM") : tipo;
}

// registroBoletos, when set, takes over the registration; otherwise the form does it through
// incluirBoletosPlugBoletoNotas.
void TF_eDoc::incluirBoletosPlugBoleto()
{
    if (registroBoletos)
        registroBoletos->incluirBoletosPlugBoleto(*this);
    else
        incluirBoletosPlugBoletoNotas();
}

// Picks the slip route from the remittance type: PM and PA go to the registration, SM to the slip
// form, and other types do nothing. Standard exceptions end here, an abort silently and the rest
// in the log, so a slip failure does not reach the caller, whose notes have already been sent.
void TF_eDoc::gerarBoletosAposEnvio(TQuery *selecao)
{
    try {
        // Reads the rows again, because gerarEnviarBoletos goes by the SITUACAO they have after
        // sending, not by the one they were ticked with.
        selecao->Close();
        selecao->Open();
        selecao->First();
        const QString tipo = tipoRemessaPlugBoleto();
        if (tipo == QLatin1String("PM") || tipo == QLatin1String("PA")) {
            incluirBoletosPlugBoleto();
            return;
        }
        if (tipo != QLatin1String("SM"))
            return;
        // The first row decides the operation for the whole run: a digitable line there means
        // opReenviar, a blank one or no row at all means opEnviar.
        const bool temLinha = !selecao->IsEmpty() && !selecao->FieldByName(QStringLiteral("LINHA_DIGITAVEL"))->AsString().trimmed().isEmpty();
        gerarEnviarBoletos(selecao, temLinha ? opReenviar : opEnviar);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

// Key 7 receives the ids of the authorised notes and feeds both the statement below and
// contasBoletoHomologadas. Key 9 receives the sequence numbers of those that take a slip. The form
// is created only after both are filled and the account type allows it.
void TF_eDoc::gerarEnviarBoletos(TQuery *selecao, int operacao)
{
    // The hand-over keys and the slip form never outlive the run, whatever ends it.
    struct Limpeza {
        // Set once this run has created the form, so the destructor does not delete one that it
        // did not make.
        bool formulario = false;
        ~Limpeza()
        {
            // A destructor must not let an exception out: it would end the program. Failures to
            // clear the keys therefore stop here.
            try {
                LimpaClausulaIn(7);
                LimpaClausulaIn(9);
            } catch (const std::exception &) {
                // The run's own failure is the one logged.
            }
            if (!formulario)
                return;
            // The form is held in a global, so the pointer is cleared along with it and does not
            // dangle.
            delete F_eDocImpressaoBoleto;
            F_eDocImpressaoBoleto = nullptr;
        }
    } limpeza;
    try {
        LimpaClausulaIn(7);
        LimpaClausulaIn(9);
        // Only notes whose SITUACAO begins with "A" go on; one still in entry, "D", is passed
        // over.
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            if (selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString().startsWith(QLatin1Char('A')))
                InsereClausulaIn(7, selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        auto docs = abre(this,
                         QStringLiteral(
                             "SELECT /*PRG#4121*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.CODIGO_EMPRESA, NS.SEQUENCIAL_ROMANEIO,\n"
                             "       (SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO P2\n"
                             "          JOIN NOVRA_VEN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P2.CODIGO_REPRESENTANTE\n"
                             "          JOIN NOVRA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n"
                             "          JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P2.CODIGO_CLIENTE\n"
                             "         WHERE P2.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO AND TC.COMPOSICAO = 'R'\n"
                             "           AND R.ID_ENTIDADE = C.ID_ENTIDADE) MARCHANT,\n"
                             "       CASE WHEN EC.TIPO = 'CA' THEN 'S' ELSE 'N' END DUPLICATA\n"
                             "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                             "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                             "  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = NVL(P.ID_ESPECIE_COBRANCA, NS.ID_ESPECIE_COBRANCA)\n"
                             " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 7)\n"
                             " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC"),
                         {});
        // algum tells whether key 9 received anything. empresa is overwritten on each row, before
        // the DUPLICATA test, so the form is given the company of the last row read.
        bool algum = false;
        double empresa = 0;
        for (docs->First(); !docs->Eof(); docs->Next()) {
            empresa = docs->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
            // DUPLICATA is "S" for collection type CA, taken from the order and, when the order
            // has none, from the note. Such notes stay out of key 9. A note without any collection
            // type falls in the ELSE, gives "N" and goes in.
            if (docs->FieldByName(QStringLiteral("DUPLICATA"))->AsString() == QLatin1String("S"))
                continue;
            InsereClausulaIn(9, docs->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
            algum = true;
        }
        // The keys are already filled at this point, and the return still clears them through
        // limpeza.
        if (tipoRemessaContaPadrao() != QLatin1String("SM") || !algum)
            return;
        // The flag follows the creation at once, so every exit from here on, including the one
        // after the account check, deletes the form.
        F_eDocImpressaoBoleto = CreateForm<TF_eDocImpressaoBoleto>();
        limpeza.formulario = true;
        F_eDocImpressaoBoleto->Empresa = empresa;
        F_eDocImpressaoBoleto->SetEnviaBoletoApenasSeNaoExistir(1);
        exibirLog(QString(), clr::clBlack);
        if (!contasBoletoHomologadas())
            return;
        exibirLog(QStringLiteral("Iniciando geração e envio dos Boletos..."), clr::clBlack);
        // geracaoBoletos, when set, stands in for the form's own run and receives the same form
        // and operation; both answer whether the slips were made.
        const bool gerados = geracaoBoletos ? geracaoBoletos(*F_eDocImpressaoBoleto, operacao)
                                            : F_eDocImpressaoBoleto->GerenciarGeracaoBoleto(TOperacaoBoleto(operacao), true, false);
        if (gerados)
            exibirLog(QStringLiteral("Geração dos Boletos Concluída..."), kVerde);
        else
            exibirLog(QStringLiteral("Falha no Envio dos Boletos!"), clr::clRed);
    } catch (const EAbort &) {
        // The slip run showed its own message.
    } catch (const std::exception &e) {
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

// The warning names the account (or that the title has none) and a note of it.
bool TF_eDoc::contasBoletoHomologadas()
{
    // Groups the titles of the notes under key 7 by collection type, account and authorisation
    // code, so each combination is checked once. The account is the correspondent one, else the
    // title's own, else the bank's: with no correspondent, 12 on the title and 30 on the bank, 12
    // is checked. MIN picks a single note to name in the warning.
    auto q = abre(this,
                  QStringLiteral(
                      "SELECT /*PRG#4121*/ X.ID_ESPECIE_COBRANCA, X.CONTA, X.SUPPLIER_CODIGO_AUTORIZACAO,\n"
                      "       CASE WHEN C.SEQUENCIAL_CONTA_CORRENTE IS NULL THEN 'não informada'\n"
                      "            ELSE NVL(C.NUMERO_CONTA, ' ') || '-' || NVL(C.DIGITO, ' ') END || ' da nota ' || X.NOTA TEXTO_CONTA\n"
                      "  FROM (SELECT T.ID_ESPECIE_COBRANCA,\n"
                      "               NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)) CONTA,\n"
                      "               T.SUPPLIER_CODIGO_AUTORIZACAO, MIN(NVL(F.NUMERO_DOCUMENTO, N.NOTA_SAIDA)) NOTA\n"
                      "          FROM NOVRA_FIN.TITULO_RECEBER T\n"
                      "          JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
                      "          JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
                      "          LEFT JOIN NOVRA_NFE.NOTA_FISCAL F ON F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                      "          LEFT JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
                      "         WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 7)\n"
                      "         GROUP BY T.ID_ESPECIE_COBRANCA, NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)),\n"
                      "                  T.SUPPLIER_CODIGO_AUTORIZACAO) X\n"
                      "  LEFT JOIN NOVRA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = X.CONTA\n"
                      " ORDER BY X.ID_ESPECIE_COBRANCA, X.CONTA"),
                  {});
    // Notes without any title have nothing to print, so the slip run stops without a message from
    // here.
    if (q->IsEmpty())
        return false;
    for (q->First(); !q->Eof(); q->Next()) {
        // A title that carries an authorisation code is not put through the account check.
        if (!q->FieldByName(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO"))->AsString().trimmed().isEmpty())
            continue;
        // The first account refused holds back the whole run, including the titles of the accounts
        // already accepted.
        if (!BoletoHomologado(q->FieldByName(QStringLiteral("TEXTO_CONTA"))->AsString(), q->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsFloat(),
                              q->FieldByName(QStringLiteral("CONTA"))->AsFloat()))
            return false;
    }
    return true;
}

// --- Shipment data files -------------------------------------------------------------------------

QString TF_eDoc::formatoLayoutArquivo(double id_layout)
{
    auto q = abre(this, QStringLiteral("SELECT /*PRG#4234*/ FORMATO FROM NOVRA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :PARAMETRO"),
                  {{QStringLiteral("PARAMETRO"), id_layout}});
    // An empty text when the layout does not exist or has no format; the caller passes it on as it
    // is to the extension and to the file writer.
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString().trimmed();
}

// Walks the notes and, for each, reads the client's preferences, checks the layout and hands its
// fields to gerarArquivoExpedicao. An ordinary failure is logged and the walk goes on with the
// next note; an abort ends the walk.
void TF_eDoc::enviarArquivosExpedicao(TQuery *selecao)
{
    // configurado keeps the two opening log lines to one appearance, at the first note that really
    // has a file to send. vExisteAutoTexto starts false and is set by gravarNotificacaoExpedicao.
    bool configurado = false;
    vExisteAutoTexto = false;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        // Belongs to the note being handled, so it starts over on each row; after the loop it
        // holds the outcome of the last one.
        FcontrolaExibicaoMSGExpedicao = 0;
        try {
            const QVariant entidade = selecao->FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->Value();
            auto pref = abre(this,
                             QStringLiteral("SELECT /*PRG#4121*/ NVL(C.ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, 0) ENVIAR_ARQUIVO_EXPEDICAO_EMAIL,\n"
                                            "       C.ID_LAYOUT_ARQUIVO_EXP_REC, L.ID_LAYOUT_ARQUIVO_EXP_REC LAYOUT, NVL(L.ATIVO, 0) ATIVO,\n"
                                            "       NVL(L.EXPEDICAO, 0) EXPEDICAO, E.NOME\n"
                                            "  FROM NOVRA_VEN.ENTIDADE E\n"
                                            "  JOIN NOVRA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
                                            "  LEFT JOIN NOVRA_VEN.LAYOUT_ARQUIVO_EXP_REC L ON L.ID_LAYOUT_ARQUIVO_EXP_REC = C.ID_LAYOUT_ARQUIVO_EXP_REC\n"
                                            " WHERE E.ID_ENTIDADE = :id_entidade"),
                             {{QStringLiteral("id_entidade"), entidade}});
            if (pref->IsEmpty())
                continue;
            // This is the id found in the layout table, not the one in the client's record. It is
            // null both when the client has no layout and when its id leads to no layout.
            const QVariant layout = pref->FieldByName(QStringLiteral("LAYOUT"))->Value();
            if (!layout.isNull()) {
                const QString inicio = QStringLiteral("Arquivo Expedição não enviado porque o Layout ") + inteiro(layout) +
                                       QStringLiteral(" parametrizado nas Preferências do Cliente ") + inteiro(entidade);
                // The layout is checked before the e-mail preference, so an inactive layout is
                // logged even for a client that does not have the e-mail switched on.
                if (pref->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0) {
                    exibirLog(inicio + QStringLiteral(" não está Ativo."), clr::clRed);
                    continue;
                }
                if (pref->FieldByName(QStringLiteral("EXPEDICAO"))->AsInteger() == 0) {
                    exibirLog(inicio + QStringLiteral(" não é do tipo Expedição."), clr::clRed);
                    continue;
                }
            }
            // Clients that do not ask for the file, or have no layout, are passed over without a
            // log line.
            if (pref->FieldByName(QStringLiteral("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL"))->AsInteger() != 1 || layout.isNull())
                continue;
            if (!configurado) {
                exibirLog(QStringLiteral("Configurando Layout Da Expedição para envio de email..."), clr::clBlack);
                exibirLog(QStringLiteral("Carregando parâmetros..."), clr::clBlack);
                configurado = true;
            }
            // ORDEM gives the position of each column in the file. The inner join drops a
            // configured field that is not among the available ones.
            auto campos = abre(this,
                               QStringLiteral("SELECT /*PRG#4121*/ V.CAMPO, D.DESCRICAO, V.FORMATO\n"
                                              "  FROM NOVRA_VEN.V_ARQUIVO_EXPEDICAO V\n"
                                              "  JOIN NOVRA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D ON D.CAMPO = V.CAMPO\n"
                                              " WHERE V.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT_ARQUIVO_EXP_REC\n"
                                              " ORDER BY V.ORDEM"),
                               {{QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC"), layout}});
            if (!campos->IsEmpty())
                gerarArquivoExpedicao(campos.get(), selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                                      selecao->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(), pref->FieldByName(QStringLiteral("NOME"))->AsString(),
                                      layout.toDouble(), selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat(), entidade.toDouble());
        } catch (const EAbort &) {
            // Must come before the general handler, which would otherwise log the abort as a
            // failure and carry on.
            throw;
        } catch (const std::exception &e) {
            FcontrolaExibicaoMSGExpedicao = 0;
            exibirLog(QString::fromUtf8(e.what()), clr::clRed);
        }
    }
    // Needs both flags: the file was produced and a message template existed for it.
    if (FcontrolaExibicaoMSGExpedicao == 1 && vExisteAutoTexto)
        exibirLog(QStringLiteral("Envio de email com o Layout da Expedição finalizado."), clr::clBlack);
}

// The log line of a shipment file stopped at one field ("position - name").
static QString campoComProblemaDeFormato(const QString &campo, const QString &detalhe)
{
    // Used both for a field name that is not a column and for an error raised while the file is
    // written; detalhe tells them apart.
    return QStringLiteral("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout configurado possui o campo ") + campo +
           QStringLiteral(" com problema de formato.") + QStringLiteral(" Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! ") +
           detalhe;
}

// Turns the layout into a column list, reads the note's data with it, writes the file to the
// temporary folder and queues it once for each address. The layout fields become part of the SQL
// text because column names cannot be bound as parameters.
void TF_eDoc::gerarArquivoExpedicao(TQuery *campos, const QString &numero, double empresa, const QString &, double id_layout, double id_nota,
                                    double id_entidade)
{
    // Only addresses of type FA that are not blank. They are read up front, but their absence is
    // reported only after the file has been made.
    auto emails = abre(this,
                       QStringLiteral("SELECT /*PRG#4115*/ EMAIL FROM NOVRA_VEN.ENTIDADE_EMAIL\n"
                                      " WHERE ID_ENTIDADE = :id_entidade AND TIPO_MAIL = 'FA' AND TRIM(EMAIL) IS NOT NULL\n"
                                      " ORDER BY ID_ENTIDADE_EMAIL"),
                       {{QStringLiteral("id_entidade"), id_entidade}});
    // Only plain column names of the data view reach the statement: a field named otherwise stops
    // the file as a field with a format problem, never left out of it.
    static const QRegularExpression identificador(QStringLiteral("^[A-Z][A-Z0-9_$#]{0,29}$"));
    // Both lists grow together, so entry n of lista describes column Cn of the result. The aliases
    // also let a layout repeat a field: NUMERO in positions 1 and 3 becomes TMP.NUMERO C1 and
    // TMP.NUMERO C3.
    QList<expedicao::Campo> lista;
    QStringList colunas;
    for (campos->First(); !campos->Eof(); campos->Next()) {
        // Trimmed and put in capitals before the check, so a name stored in lower case still
        // passes the pattern.
        const QString campo = campos->FieldByName(QStringLiteral("CAMPO"))->AsString().trimmed().toUpper();
        const QString descricao = campos->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        if (!identificador.match(campo).hasMatch()) {
            FcontrolaExibicaoMSGExpedicao = 0;
            // lista holds the fields accepted so far, so its size plus one is the position of the
            // refused field: after two good ones the message says "3 - ".
            exibirLog(campoComProblemaDeFormato(QString::number(lista.size() + 1) + QStringLiteral(" - ") + descricao,
                                                QStringLiteral("\"%1\" não é uma coluna dos dados da expedição.").arg(campo)),
                      clr::clRed);
            return;
        }
        lista << expedicao::Campo{campo, descricao, campos->FieldByName(QStringLiteral("FORMATO"))->AsString()};
        colunas << QStringLiteral("TMP.") + campo + QStringLiteral(" C") + QString::number(colunas.size() + 1);
    }
    // An empty column list would make the statement below invalid.
    if (lista.isEmpty())
        return;
    auto dados = abre(this,
                      QStringLiteral("SELECT /*PRG#4115*/ ") + colunas.join(QStringLiteral(", ")) +
                          QStringLiteral("\n  FROM (SELECT * FROM NOVRA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL) TMP"),
                      {{QStringLiteral("ID_NOTA_FISCAL"), id_nota}});
    if (dados->IsEmpty()) {
        FcontrolaExibicaoMSGExpedicao = 0;
        exibirLog(QStringLiteral("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora para envio do Arquivo por E-mail!"),
                  clr::clRed);
        return;
    }
    // Lives outside the try so that the handler can name the field at which the writer stopped;
    // gravarArquivo receives its address for that.
    QString campoAtual;
    QString arquivo;
    try {
        // Assumes success, and the failure paths in this method put it back to 0.
        FcontrolaExibicaoMSGExpedicao = 1;
        const QString formato = formatoLayoutArquivo(id_layout);
        arquivo = GetNomeDiretorioTemp() + QStringLiteral("EXPEDICAO_NF") + numero + expedicao::extensaoFormato(formato);
        // The name depends only on the note number and the format, so a file left by an earlier
        // run could stand in the way.
        QFile::remove(arquivo);
        // A refusal by the writer ends the note without a log line from here.
        if (!expedicao::gravarArquivo(dados.get(), lista, formato, arquivo, &campoAtual)) {
            FcontrolaExibicaoMSGExpedicao = 0;
            return;
        }
        bool algum = false;
        // Each address gets a notification of its own, with its own copy of the file.
        // gravarNotificacaoExpedicao reads the file again on every call, so it can only be removed
        // after the loop.
        for (emails->First(); !emails->Eof(); emails->Next()) {
            algum = true;
            // The note id goes as text, through an integer so that it has neither decimals nor an
            // exponent.
            gravarNotificacaoExpedicao(arquivo, emails->Fields(0)->AsString().trimmed(), empresa, numero, QString::number(qint64(id_nota)));
        }
        QFile::remove(arquivo);
        if (!algum) {
            FcontrolaExibicaoMSGExpedicao = 0;
            exibirLog(QStringLiteral("Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do documento ") + numero +
                          QStringLiteral("!"),
                      clr::clRed);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        FcontrolaExibicaoMSGExpedicao = 0;
        exibirLog(campoComProblemaDeFormato(campoAtual, QString::fromUtf8(e.what())), clr::clRed);
    }
}

// Queues the e-mail and does not send it: the notification goes in with ENVIADO 0 and the file as
// its attachment. Failures other than an abort are logged here, so the caller goes on with the
// next address.
void TF_eDoc::gravarNotificacaoExpedicao(const QString &arquivo, const QString &destinatario, double codigo_empresa, const QString &numero_documento,
                                         const QString &chave)
{
    Q_UNUSED(numero_documento);
    TDatabase *db = banco();
    // True only when the transaction was started here. One already open belongs to the caller, and
    // this method neither commits it nor rolls it back.
    bool proprio = false;
    try {
        auto modelo = abre(this,
                           QStringLiteral("SELECT /*PRG#4121*/ AT.MENSAGEM, AT.ASSUNTO, PN.REMETENTE_DEFAULT\n"
                                          "  FROM NOVRA_VEN.PARAMETROS P\n"
                                          "  JOIN NOVRA.AUTO_TEXTO AT ON AT.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_EXPED_FAT_EMAIL\n"
                                          "  JOIN NOVRA.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = 7\n"
                                          " WHERE P.CODIGO_EMPRESA = :codigo_empresa"),
                           {{QStringLiteral("codigo_empresa"), codigo_empresa}});
        // The statement uses inner joins, so a missing parameter row, template or notification
        // process all count as no template. The caller's caller uses the flag to decide on the
        // closing log line.
        vExisteAutoTexto = !modelo->IsEmpty();
        if (!vExisteAutoTexto) {
            exibirLog(QStringLiteral("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi configurado! Por favor, verifique "
                                     "os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!"),
                      clr::clRed);
            return;
        }
        // The order of the note the file describes.
        auto pedido = abre(this,
                           QStringLiteral("SELECT NVL(P.NUMERO_PEDIDO, NS.SEQUENCIAL_PEDIDO) NUMERO_PEDIDO FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                                          "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                                          " WHERE NS.ID_NOTA_FISCAL = :id_nota_fiscal"),
                           {{QStringLiteral("id_nota_fiscal"), chave.toDouble()}});
        // The order's own number comes first and its sequence number second. It fills the
        // <NUMERO_PEDIDO> mark in both subject and message.
        const QString numeroPedido = pedido->IsEmpty() ? QString() : inteiro(pedido->Fields(0)->Value());
        const QString mensagem = substituiSemCaixa(modelo->FieldByName(QStringLiteral("MENSAGEM"))->AsString(), QStringLiteral("<NUMERO_PEDIDO>"), numeroPedido);
        const QString assunto = substituiSemCaixa(modelo->FieldByName(QStringLiteral("ASSUNTO"))->AsString(), QStringLiteral("<NUMERO_PEDIDO>"), numeroPedido);
        // The file is read before the transaction starts, so an unreadable one leaves nothing to
        // undo.
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
        const QByteArray conteudo = f.readAll();

        // The notification and its attachment go in together or not at all.
        if (db && !db->InTransaction()) {
            db->StartTransaction();
            proprio = true;
        }
        // Taken beforehand because both inserts need it: the attachment points to the
        // notification, which therefore goes in first.
        const double id = ProximoSequencial(QStringLiteral("NOVRA.SQ_NOTIFICACAO"));
        {
            TQuery q(this);
            q.SetDatabaseName(QStringLiteral("Data_Base"));
            q.SQL.SetText(QStringLiteral(
                "INSERT /*PRG#4121*/ INTO NOVRA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE,\n"
                "  DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)\n"
                "VALUES (:id_notificacao, 7, SYSDATE, :usuario_criacao, 'E', :remetente, :destinatario, :assunto, :mensagem, 0,\n"
                "  'NOVRA_NFE.NOTA_FISCAL', :chave, :codigo_empresa)"));
            q.ParamByName(QStringLiteral("id_notificacao"))->SetAsFloat(id);
            q.ParamByName(QStringLiteral("usuario_criacao"))->SetAsString(UsuarioBanco().trimmed());
            q.ParamByName(QStringLiteral("remetente"))->SetAsString(modelo->FieldByName(QStringLiteral("REMETENTE_DEFAULT"))->AsString());
            q.ParamByName(QStringLiteral("destinatario"))->SetAsString(destinatario);
            q.ParamByName(QStringLiteral("assunto"))->SetAsString(assunto);
            q.ParamByName(QStringLiteral("mensagem"))->SetAsString(mensagem);
            q.ParamByName(QStringLiteral("chave"))->SetAsString(chave);
            q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(codigo_empresa);
            q.ExecSQL();
        }
        {
            TQuery q(this);
            q.SetDatabaseName(QStringLiteral("Data_Base"));
            q.SQL.SetText(QStringLiteral("INSERT /*PRG#4121*/ INTO NOVRA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)\n"
                                         "VALUES (NOVRA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :id_notificacao, :anexo, :nome_arquivo)"));
            q.ParamByName(QStringLiteral("id_notificacao"))->SetAsFloat(id);
            q.ParamByName(QStringLiteral("anexo"))->SetAsBlob(conteudo);
            // Only the bare file name is stored, without the temporary folder.
            q.ParamByName(QStringLiteral("nome_arquivo"))->SetAsString(QFileInfo(arquivo).fileName());
            q.ExecSQL();
        }
        if (proprio && db->InTransaction())
            db->Commit();
    } catch (const std::exception &e) {
        // Undone before the error is passed on or logged, so neither path leaves the transaction
        // open.
        if (proprio && db && db->InTransaction())
            db->Rollback();
        // An abort goes on to the caller with its own type; the bare throw keeps it.
        if (dynamic_cast<const EAbort *>(&e))
            throw;
        exibirLog(QStringLiteral("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição Verifique: ") + QString::fromUtf8(e.what()),
                  clr::clRed);
    }
}

// --- Card sales ----------------------------------------------------------------------------------

namespace {

// The notes under key 1 in `situacao` whose order is paid through the card checkout.
std::unique_ptr<TQuery> vendasCartao(QObject *dono, const QString &situacao)
{
    // Both card steps use this list and differ only in the status: "D" before the batch, "A" after
    // it. The ids come from key 1, so it has to be filled before either call and still hold the
    // batch when the capture runs.
    return abre(dono,
                QStringLiteral("SELECT /*PRG#4116*/ DISTINCT NF.ID_NOTA_FISCAL, NF.ESPECIE || ' ' || NF.NUMERO_DOCUMENTO DOCUMENTO, P.SEQUENCIAL_PEDIDO,\n"
                               "       EC.TIPO_INTEGRACAO_API, NF.VALOR_TOTAL\n"
                               "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
                               "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
                               "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                               "  JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
                               " WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                               "   AND NF.SITUACAO = :situacao AND EC.TIPO = 'CT' AND EC.TIPO_INTEGRACAO_API = 1\n"
                               " ORDER BY NF.ID_NOTA_FISCAL"),
                {{QStringLiteral("situacao"), situacao}});
}

}  // namespace

// Decides which card notes may stay in the batch, and works by taking the others out of key 1. It
// has to run once the key is filled and before the batch reads it.
void TF_eDoc::consultarVendasCartao()
{
    // Before the batch: the notes being sent are still in entry. A note whose pre-authorisation
    // does not cover it leaves the batch and stays in entry.
    auto q = vendasCartao(this, QStringLiteral("D"));
    if (q->IsEmpty())
        return;
    TCieloCheckout cliente;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString pedido = inteiro(q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
        const double id = q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        // Stays empty while the note passes; any text in it is both the log line and the reason to
        // take the note out.
        QString falha;
        try {
            exibirLog(QStringLiteral("Integração Vendas Cartão - Consultando Pagamento ...") + q->FieldByName(QStringLiteral("DOCUMENTO"))->AsString(),
                      clr::clBlack);
            QString json;
            const QString r = checkoutCartao ? checkoutCartao(QStringLiteral("ConsultarPagamento"), pedido)
                                             : cliente.ConsultarPagamentoCheckoutOrderNumber(pedido, json);
            // Any answer other than "OK" is itself the error text. Thrown here, it ends in falha
            // like the other failures, so a payment that could not be checked also leaves the
            // batch.
            if (r != QLatin1String("OK"))
                throw Exception(r);
            // Read after the consultation above. The newest row with OPERACAO 'F' comes first,
            // with the id settling equal dates, and only that row is looked at.
            auto h = abre(this,
                          QStringLiteral("SELECT /*PRG#4116*/ VIGENCIA_AUTORIZACAO, VALOR, STATUS,\n"
                                         "       CASE STATUS WHEN 1 THEN 'Pendente' WHEN 2 THEN 'Pago' WHEN 3 THEN 'Negado' WHEN 4 THEN 'Expirado'\n"
                                         "                   WHEN 5 THEN 'Cancelado' WHEN 6 THEN 'Não Finalizado' WHEN 7 THEN 'Autorizado'\n"
                                         "                   ELSE 'Chargeback' END DESCRICAO_STATUS\n"
                                         "  FROM NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO\n"
                                         " WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido AND OPERACAO = 'F'\n"
                                         " ORDER BY DATA DESC, ID_HISTORICO_TRANSACAO_CARTAO DESC"),
                          {{QStringLiteral("sequencial_pedido"), pedido.toDouble()}});
            // Without a pre-authorisation there is none in force.
            const QDateTime vigencia = h->IsEmpty() ? QDateTime() : h->FieldByName(QStringLiteral("VIGENCIA_AUTORIZACAO"))->AsDateTime();
            const int status = h->IsEmpty() ? 0 : h->FieldByName(QStringLiteral("STATUS"))->AsInteger();
            const double total = q->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
            const double autorizado = h->IsEmpty() ? 0 : h->FieldByName(QStringLiteral("VALOR"))->AsFloat();
            // Validity comes first, then status, then value. An empty history has an invalid date
            // and stops at the first test, so the status text is read only when there is a row.
            // The time is the server's, not the workstation's. Status 2 (Pago) and 7 (Autorizado)
            // pass. Values are compared in whole cents, free of binary fractions: 150.01 against
            // 150.00 becomes 15001 against 15000 and fails, while equal values pass.
            if (!vigencia.isValid() || DataHoraServidor() > vigencia)
                falha = QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido ") + pedido + QStringLiteral(" expirou!");
            else if (status != 2 && status != 7)
                falha = QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido ") + pedido + QStringLiteral(" está com status (") +
                        h->FieldByName(QStringLiteral("DESCRICAO_STATUS"))->AsString() + QStringLiteral(")");
            else if (std::llround(total * 100) > std::llround(autorizado * 100))
                falha = QStringLiteral("O Valor da Nota Fiscal (") + FormatFloat(QStringLiteral("#,##0.00"), total) +
                        QStringLiteral(") ultrapassa o valor Pré Autorizado no Cartão de Crédito (") + FormatFloat(QStringLiteral("#,##0.00"), autorizado) +
                        QStringLiteral(")");
        } catch (const EAbort &) {
            // An abort ends the whole check, leaving the notes not yet reached under key 1.
            throw;
        } catch (const std::exception &e) {
            falha = MensagemErroPKG(QString::fromUtf8(e.what()));
        }
        if (falha.isEmpty())
            continue;
        exibirLog(falha, clr::clRed);
        // Only this id leaves key 1; the other notes of the batch stay.
        executaSql(this, QStringLiteral("DELETE FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = :id"), {{QStringLiteral("id"), id}});
    }
}

// Runs after the batch, when the notes that went through carry status "A". Each order's
// transaction is captured separately, and an ordinary failure does not keep the next ones from
// being tried.
void TF_eDoc::capturarVendasCartao()
{
    auto q = vendasCartao(this, QStringLiteral("A"));
    if (q->IsEmpty())
        return;
    TCieloCheckout cliente;
    for (q->First(); !q->Eof(); q->Next()) {
        const double id = q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        try {
            exibirLog(QStringLiteral("Integração Vendas Cartão - Atualizando valor da transação ...") + q->FieldByName(QStringLiteral("DOCUMENTO"))->AsString(),
                      clr::clBlack);
            const QString pedido = inteiro(q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
            QString json;
            const QString r = checkoutCartao ? checkoutCartao(QStringLiteral("CapturarTransacao"), pedido) : cliente.CapturarTransacao(pedido, json);
            // As in the consultation, an answer other than "OK" is the error text and takes the
            // failure path below.
            if (r != QLatin1String("OK"))
                throw Exception(r);
            exibirLog(QStringLiteral("Integração Vendas Cartão - Transação OK"), kVerde);
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            // The note has been authorised but its payment was not captured, so its status is
            // handed to setarSituacaoNFeProcessamento. That call has a try of its own so that an
            // error in it cannot replace the capture's message or end the walk.
            try {
                setarSituacaoNFeProcessamento(id);
            } catch (const std::exception &) {
                // The capture's failure is the one reported.
            }
            exibirLog(MensagemErroPKG(QString::fromUtf8(e.what())), clr::clRed);
        }
    }
}

// --- Undo billing --------------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoFaturamento(TQuery *query)
{
    // Starts at "D" and is only ever overwritten by the status of a row that may not be undone.
    // For rows D, A, D it ends as "A" and the selection is refused, whatever the position of the
    // offending row.
    QString lembrada = QStringLiteral("D");
    int linhas = 0;
    for (query->First(); !query->Eof(); query->Next()) {
        ++linhas;
        bool faturado = false, importado = false, reentrega = false;
        try {
            // When the lookup fails the order counts as not billed, which keeps the stricter rule
            // on the row's status.
            faturado = BuscaValor(QStringLiteral("NOVRA_MAT.NOTA_SAIDA"), QStringLiteral("SEQUENCIAL_PEDIDO_FATURADO"), QStringLiteral("ID_NOTA_FISCAL"), QString(),
                                  query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value())
                           .toDouble() > 0;
        } catch (const std::exception &) {
        }
        // FindField returns null for a missing column where FieldByName would raise, so selections
        // without these columns can be checked too.
        if (TField *f = query->FindField(QStringLiteral("CTE_IMPORTADO_TERCEIRO")))
            importado = f->AsString().trimmed() == QLatin1String("1");
        if (TField *f = query->FindField(QStringLiteral("REENTREGA")))
            reentrega = f->AsString() == QStringLiteral("Sim");
        const QString situacao = query->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        // A row outside entry is still accepted when its order is marked as billed, it was
        // imported from a third party or it is a redelivery.
        if (situacao != QLatin1String("D") && !faturado && !importado && !reentrega)
            lembrada = situacao;
    }
    const bool mdfe = abaMDFeAtiva(), cte = abaCTeAtiva();
    // Needs a test of its own: with no rows the remembered status is still "D" and would pass the
    // check below.
    if (linhas == 0) {
        MessageBox(mdfe ? QStringLiteral("Selecione um MDFe para processeguir!")
                        : (cte ? QStringLiteral("Selecione um CTe para prosseguir!") : QStringLiteral("Selecione uma nota para prosseguir!")),
                   Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    if (lembrada != QLatin1String("D")) {
        MessageBox(mdfe ? QStringLiteral("Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!")
                        : (cte ? QStringLiteral("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!")
                               : QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!")),
                   Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
}

// Checks and confirms first, then undoes the ticked rows of the active tab one by one, each in its
// own transaction. When a row fails the walk stops and the rows already committed stay undone.
void TF_eDoc::btnDesfazerClick(QObject *)
{
    // Throws when nothing is ticked or a row may not be undone, before any question is asked or
    // data changed.
    verificaSelecaoFaturamento(selecionarNFe());
    if (MessageBox(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()) {
        const int reentregas = Q_Romaneio->FieldByName(QStringLiteral("QTDE_REENTREGA"))->AsInteger();
        // Asks only when the list has redeliveries and their number differs from the selected one:
        // with 3 in the list and 3 selected there is no question, with 2 selected there is.
        if (reentregas > 0 && reentregas != V_QtdeReentradaSelecionado &&
            MessageBox(QStringLiteral("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?"), Caption(),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    habilitarBotoes(false, false);
    TDatabase *db = banco();
    TQuery *aba = queryAbaAtiva();
    // Optional because the total is known only after the first pass, and because the window has to
    // be closed by hand before the closing message and on failure.
    std::optional<TProgresso> progresso;
    try {
        // Counts the ticked rows for the progress total; the second pass does the work.
        int marcadas = 0;
        for (aba->First(); !aba->Eof(); aba->Next())
            marcadas += aba->FieldByName(QStringLiteral("SEL"))->AsInteger() == 1 ? 1 : 0;
        progresso.emplace(QStringLiteral("Desfazendo o faturamento:"), marcadas);
        for (aba->First(); !aba->Eof(); aba->Next()) {
            if (aba->FieldByName(QStringLiteral("SEL"))->AsInteger() != 1)
                continue;
            const QVariant romaneio = aba->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
            const QString nota = inteiro(aba->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
            progresso->Passo(QStringLiteral("nota ") + nota);
            try {
                // One transaction per row, covering the package call and the ICMS-ST control, so a
                // note is not left half undone.
                if (db && !db->InTransaction())
                    db->StartTransaction();
                executaSql(this, QStringLiteral("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, :sequencial_pedido); END;"),
                           {{QStringLiteral("seq_romaneio"), romaneio}, {QStringLiteral("sequencial_pedido"), aba->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value()}});
                // Redeliveries skip the ICMS-ST control; only rows that say "Não" go through it.
                if (aba->FieldByName(QStringLiteral("REENTREGA"))->AsString() == QStringLiteral("Não")) {
                    auto controles = abre(this, QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :nota"),
                                          {{QStringLiteral("nota"), nota.toDouble()}});
                    if (controles->Fields(0)->AsInteger() > 0) {
                        // The order matters: the restore finds its work through the note's own
                        // control rows, which the next call deletes.
                        restaurarControleICMSST(nota);
                        excluirControleICMSST(nota);
                    }
                }
                if (db && db->InTransaction())
                    db->Commit();
            } catch (...) {
                // Takes back the current row only, then passes the error to the outer handler,
                // which restores the screen.
                if (db && db->InTransaction())
                    db->Rollback();
                throw;
            }
            // Told once the row is undone for good: a failure here ends the walk and leaves the
            // rows already undone as they are.
            postarReclassificacao(inteiro(romaneio), QStringLiteral("D"));
        }
    } catch (...) {
        // Closes the progress window, frees the buttons and ticks the notes again before the error
        // goes on, so the form is usable when it is shown.
        progresso.reset();
        habilitarBotoes(true, true);
        remarcarNotas(selecionarNFe());
        throw;
    }
    progresso.reset();
    MessageBox(QStringLiteral("Processamento Concluído!"), Caption(), MB_OK | MB_ICONINFORMATION);
    // Both outcomes end by refreshing the selection and applying the ticks again.
    remarcarNotas(selecionarNFe());
    habilitarBotoes(true, false);
}

// Gives the units used by this note back to the entry they came from. For each control row of the
// note it works out what the entry has left without it and writes that into another note's control
// of the same entry and material. It must run inside the caller's transaction and before
// excluirControleICMSST.
void TF_eDoc::restaurarControleICMSST(const QString &sequencial_nota_saida)
{
    auto controles = abre(this,
                          QStringLiteral("SELECT /*PRG#4232*/ C.ID_CONTROLE_ICMSST_RETIDO, C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_MATERIAL\n"
                                         "  FROM NOVRA_VEN.CONTROLE_ICMSST_RETIDO C\n"
                                         " WHERE C.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                                         "   AND EXISTS (SELECT 1 FROM NOVRA_MAT.ITEM_ENTRADA IE WHERE IE.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA\n"
                                         "                  AND IE.CODIGO_MATERIAL = C.CODIGO_MATERIAL)\n"
                                         " ORDER BY C.ID_CONTROLE_ICMSST_RETIDO"),
                          {{QStringLiteral("sequencial_nota_saida"), sequencial_nota_saida.toDouble()}});
    if (controles->IsEmpty() || controles->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat() <= 0)
        return;
    for (controles->First(); !controles->Eof(); controles->Next()) {
        // RESTANTE is the quantity entered minus the units used by all other notes; this note is
        // excluded from the sum, which is what frees its units. With 100 entered and other notes
        // using 30 and 20, it is 50. The value is the same on every row, as it depends only on the
        // parameters.
        auto outras = abre(this,
                           QStringLiteral("SELECT /*PRG#4232*/ O.ID_CONTROLE_ICMSST_RETIDO,\n"
                                          "       (SELECT NVL(SUM(IE.QUANTIDADE), 0) FROM NOVRA_MAT.ITEM_ENTRADA IE\n"
                                          "         WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :entrada AND IE.CODIGO_MATERIAL = :material) -\n"
                                          "       (SELECT NVL(SUM(X.UNIDADES_UTILIZADAS), 0) FROM NOVRA_VEN.CONTROLE_ICMSST_RETIDO X\n"
                                          "         WHERE X.SEQUENCIAL_NOTA_ENTRADA = :entrada AND X.CODIGO_MATERIAL = :material\n"
                                          "           AND X.SEQUENCIAL_NOTA_SAIDA <> :saida) RESTANTE\n"
                                          "  FROM NOVRA_VEN.CONTROLE_ICMSST_RETIDO O\n"
                                          " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :entrada AND O.CODIGO_MATERIAL = :material AND O.SEQUENCIAL_NOTA_SAIDA <> :saida\n"
                                          " ORDER BY O.ID_CONTROLE_ICMSST_RETIDO"),
                           {{QStringLiteral("entrada"), controles->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value()},
                            {QStringLiteral("material"), controles->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value()},
                            {QStringLiteral("saida"), sequencial_nota_saida.toDouble()}});
        // With no other control there is no row to receive the balance, and a balance of zero or
        // less is not written. Otherwise only the first row, the one with the lowest id, is
        // updated.
        if (outras->IsEmpty() || outras->FieldByName(QStringLiteral("RESTANTE"))->AsFloat() <= 0)
            continue;
        // Inside the caller's transaction: its rollback gives the units back as they were.
        executaSql(this, QStringLiteral("UPDATE NOVRA_VEN.CONTROLE_ICMSST_RETIDO SET UNIDADES_DISPONIVEIS = :restante WHERE ID_CONTROLE_ICMSST_RETIDO = :id"),
                   {{QStringLiteral("restante"), outras->FieldByName(QStringLiteral("RESTANTE"))->AsFloat()},
                    {QStringLiteral("id"), outras->FieldByName(QStringLiteral("ID_CONTROLE_ICMSST_RETIDO"))->Value()}});
    }
}

// Deletes every control row of the note. It opens no transaction, so the caller's rollback brings
// them back.
void TF_eDoc::excluirControleICMSST(const QString &sequencial_nota_saida)
{
    executaSql(this, QStringLiteral("DELETE FROM NOVRA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"),
               {{QStringLiteral("sequencial_nota_saida"), sequencial_nota_saida.toDouble()}});
}

// Tells whether any order item of the load list has lots recorded. The joins are inner ones, so an
// item counts only when its entry movement, product, material and item type all exist.
bool TF_eDoc::romaneioPossuiItensLote(double id_romaneio)
{
    auto q = abre(this,
                  QStringLiteral("SELECT /*PRG#4235*/ COUNT(*) FROM NOVRA_VEN.PEDIDO P\n"
                                 "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                                 "  JOIN NOVRA_VEN.CONTA_CORRENTE_PRODUTO CCP ON CCP.SEQ_CONTA_CORRENTE_PRODUTO = IP.SEQ_CONTA_CORRENTE_ENTRADA\n"
                                 "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = CCP.SEQUENCIAL_PRODUTO\n"
                                 "  JOIN NOVRA_MAT.MATERIAL M ON M.ID_MATERIAL = PR.ID_MATERIAL\n"
                                 "  JOIN NOVRA_FIS.TIPO_ITEM_EFD T ON T.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD\n"
                                 " WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio\n"
                                 "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L JOIN NOVRA_VEN.PRODUTO LP ON LP.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
                                 "                WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)"),
                  {{QStringLiteral("sequencial_romaneio"), id_romaneio}});
    // COUNT(*) without grouping always returns one row, so the field is read without an emptiness
    // test.
    return q->Fields(0)->AsInteger() > 0;
}

// Sends the reclassification notice only when the list has items with lots and the resource is
// configured; otherwise it returns silently. Failures are thrown, not logged, and in
// btnDesfazerClick they end the walk.
void TF_eDoc::postarReclassificacao(const QString &id_romaneio, const QString &operacao)
{
    static const QString kPrefixo = QStringLiteral("Erro ao comunicar com o WebHooks ");
    try {
        // The database test comes first, so a list without lots does not even look at the
        // configuration.
        if (!romaneioPossuiItensLote(TextoParaValor(id_romaneio, 0)))
            return;
        if (!RecursoAPIConfigurado(QStringLiteral("BrelvanaWebhooks"), QStringLiteral("Reclassificacao")))
            return;
        EnviaReclassificacaoWebHooks(id_romaneio, operacao, QStringLiteral("FAT"));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString mensagem = QString::fromUtf8(e.what());
        // The prefix is added once: a message "timeout" becomes the prefix, a carriage return and
        // "timeout", while one that already begins with it is passed on unchanged.
        throw Exception(mensagem.startsWith(kPrefixo) ? mensagem : kPrefixo + QStringLiteral("\r") + mensagem);
    }
}
