/*
 * Detects changes in the settings that shape a bank slip after an account and charge kind have
 * been approved. ValidaHomologacaoBoleto joins the current settings into one key; while the pair
 * is still in homologation the key is stored with a keyed signature, and afterwards the stored key
 * is verified and compared with the current one field by field. Differences go to a table under
 * the id of the current check. The record being checked lives in g_homologacao for one call only,
 * while g_verificacao outlives it, so ExisteDivergenciaHomologacao and the report must run after
 * the validation whose result they show.
 */
#include "Classes/GBBoleto/U_ValidacaoHomologacaoBoleto.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "framework/U_Preview.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Settings.h"
#include "vcl/Dialogs.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
const QString kErro = QStringLiteral(".:: Erro ::.");
// This text and the next are written to the field-name column of a divergence in place of a field
// label, when the finding concerns the key as a whole.
const QString kCampoQuantidade = QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE");
const QString kCampoAssinatura = QStringLiteral("ASSINATURA DA CHAVE DE HOMOLOGAÇÃO INVÁLIDA");
// Name of the setting that holds the signing secret, not the secret itself; it also appears in the
// message shown when the setting is empty.
const QString kSegredo = QStringLiteral("seguranca/chave_homologacao_boleto");

// The row being checked and the check this session wrote its divergences under.
THomologacaoBoleto g_homologacao;
// Zero means that no check has run yet in this session. The id is a double because the parameters
// are bound as floats; whole numbers stay exact in a double up to 2^53.
double g_verificacao = 0;

void LimpaHomologacaoBoleto() { g_homologacao = THomologacaoBoleto(); }

// A closed or empty dataset, an absent column and a null all give an empty text, so a part of the
// key is never skipped and the later ones keep their positions. The price is that a misspelt
// column name raises no error: it just yields an empty part.
QString texto(TDataSet *d, const char *coluna)
{
    if (!d || !d->Active() || d->IsEmpty())
        return QString();
    TField *f = d->FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() ? f->AsString() : QString();
}

QString textoDe(const QVariant &v) { return v.isNull() ? QString() : TextoDoValor(v); }

// Takes the account first and the charge kind second, while AssinaChaveHomologacao takes them the
// other way round. Both are doubles, so the compiler does not notice a swap.
THomologacaoBoleto LeHomologacaoBoleto(double conta, double especie)
{
    LimpaHomologacaoBoleto();
    auto q = NovaConsulta({QStringLiteral("select id_homologacao_boleto, homologado, chave_boleto, assinatura_chave_boleto, data_chave_boleto,"),
                           QStringLiteral("       usuario_chave_boleto, versao_chave_boleto, descricao_conta, id_especie_cobranca, sequencial_conta_corrente"),
                           QStringLiteral("  from novra_fin.homologacao_boleto"),
                           QStringLiteral(" where id_especie_cobranca = :id_especie_cobranca"),
                           QStringLiteral("   and sequencial_conta_corrente = :sequencial_conta_corrente")});
    q->ParamByName(QStringLiteral("id_especie_cobranca"))->SetAsFloat(especie);
    q->ParamByName(QStringLiteral("sequencial_conta_corrente"))->SetAsFloat(conta);
    q->Open();
    THomologacaoBoleto h;
    // The caller recognises a pair without a row by Existe, which is set only below this point.
    if (q->IsEmpty())
        return h;
    h.Existe = true;
    h.Id_homologacao_boleto = q->FieldByName(QStringLiteral("id_homologacao_boleto"))->AsFloat();
    // A null state becomes an empty text here, which the caller treats like 0, that is, as still
    // in homologation.
    h.Homologado = textoDe(q->FieldByName(QStringLiteral("homologado"))->Value());
    h.Chave_boleto = q->FieldByName(QStringLiteral("chave_boleto"))->AsString();
    h.Assinatura_chave_boleto = q->FieldByName(QStringLiteral("assinatura_chave_boleto"))->AsString();
    h.Data_chave_boleto = q->FieldByName(QStringLiteral("data_chave_boleto"))->AsString();
    h.Usuario_chave_boleto = q->FieldByName(QStringLiteral("usuario_chave_boleto"))->AsString();
    h.Versao_chave_boleto = textoDe(q->FieldByName(QStringLiteral("versao_chave_boleto"))->Value());
    h.Descricao_conta = q->FieldByName(QStringLiteral("descricao_conta"))->AsString();
    // The pair is taken from the arguments that selected the row. Later updates and divergences
    // are written with these two values.
    h.Id_especie_cobranca = especie;
    h.sequencial_conta_corrente = conta;
    return h;
}

void ApagaDivergenciasHomologacao()
{
    // Only this session's previous check: another workstation's rows stay.
    if (g_verificacao != 0) {
        auto d = NovaConsulta(QStringLiteral("DELETE FROM novra_fin.divergencia_homologacao_boleto WHERE id_verificacao = :id_verificacao"));
        d->ParamByName(QStringLiteral("id_verificacao"))->SetAsFloat(g_verificacao);
        d->ExecSQL();
    }
    // Drawn after the delete, which still needs the old id. Every check gets a fresh number, even
    // one that finds nothing, so its count cannot include rows of an earlier check.
    g_verificacao = ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_VERIFICACAO_HOMOLOGACAO"));
}

// Takes the check id, account, charge kind and title from the shared state, so it may only be
// called after ValidaHomologacaoBoleto has filled the record. The report joins on the title, and a
// row with an unknown title number would not appear there.
void GravaDivergenciaHomologacao(const QString &campo, const QString &antigo, const QString &novo)
{
    auto q = NovaConsulta({QStringLiteral("insert into novra_fin.divergencia_homologacao_boleto"),
                           QStringLiteral("  (id_verificacao, sequencial_conta_corrente, id_especie_cobranca, sequencial_titulo_receber,"),
                           QStringLiteral("   campo_alterado, valor_antigo, valor_novo)"),
                           QStringLiteral("values (:id_verificacao, :sequencial_conta_corrente, :id_especie_cobranca, :sequencial_titulo_receber,"),
                           QStringLiteral("   :campo_alterado, :valor_antigo, :valor_novo)")});
    q->ParamByName(QStringLiteral("id_verificacao"))->SetAsFloat(g_verificacao);
    q->ParamByName(QStringLiteral("sequencial_conta_corrente"))->SetAsFloat(g_homologacao.sequencial_conta_corrente);
    q->ParamByName(QStringLiteral("id_especie_cobranca"))->SetAsFloat(g_homologacao.Id_especie_cobranca);
    q->ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(g_homologacao.Sequencial_titulo_receber);
    q->ParamByName(QStringLiteral("campo_alterado"))->SetAsString(campo);
    q->ParamByName(QStringLiteral("valor_antigo"))->SetAsString(antigo);
    q->ParamByName(QStringLiteral("valor_novo"))->SetAsString(novo);
    q->ExecSQL();
}

int versaoInteira()
{
    bool ok = false;
    const int v = g_homologacao.Versao_chave_boleto.toInt(&ok);
    // A version that is not a whole number is stored as 1.
    return ok ? v : 1;
}

void GravaChaveHomologacao(const QString &chave, const QString &assinatura)
{
    // One timestamp serves both statements, so the row and its history entry carry the same
    // moment.
    const QDateTime t = DataHoraServidor();
    const QString usuario = UsuarioBanco();
    // Only a row without a state is set to 0. A row that already holds a state keeps it, because
    // the assignment is then left out of the statement.
    const bool semEstado = g_homologacao.Homologado.toString().isEmpty();
    auto u = NovaConsulta({QStringLiteral("update novra_fin.homologacao_boleto"),
                           QStringLiteral("   set chave_boleto = :chave_boleto, assinatura_chave_boleto = :assinatura,"),
                           semEstado ? QStringLiteral("       homologado = 0,") : QString(),
                           QStringLiteral("       data_chave_boleto = :data_chave_boleto, usuario_chave_boleto = :usuario,"),
                           QStringLiteral("       versao_chave_boleto = :versao"),
                           QStringLiteral(" where id_especie_cobranca = :id_especie_cobranca"),
                           QStringLiteral("   and sequencial_conta_corrente = :sequencial_conta_corrente")});
    u->ParamByName(QStringLiteral("chave_boleto"))->SetAsString(chave);
    u->ParamByName(QStringLiteral("assinatura"))->SetAsString(assinatura);
    u->ParamByName(QStringLiteral("data_chave_boleto"))->SetAsDateTime(t);
    u->ParamByName(QStringLiteral("usuario"))->SetAsString(usuario);
    u->ParamByName(QStringLiteral("versao"))->SetAsInteger(versaoInteira());
    u->ParamByName(QStringLiteral("id_especie_cobranca"))->SetAsFloat(g_homologacao.Id_especie_cobranca);
    u->ParamByName(QStringLiteral("sequencial_conta_corrente"))->SetAsFloat(g_homologacao.sequencial_conta_corrente);
    u->ExecSQL();

    // The row keeps just the latest key; the history gets one entry per storing, with the title
    // whose slip caused it, the user and the time.
    auto h = NovaConsulta({QStringLiteral("insert into novra_fin.historico_homologacao"),
                           QStringLiteral("  (id_historico_homologacao, sequencial_conta_corrente, id_especie_cobranca, tipo,"),
                           QStringLiteral("   sequencial_titulo_receber, usuario, data)"),
                           QStringLiteral("values (novra_fin.sq_historico_homologacao.nextval, :sequencial_conta_corrente, :id_especie_cobranca, 'B',"),
                           QStringLiteral("   :sequencial_titulo_receber, :usuario, :data)")});
    h->ParamByName(QStringLiteral("sequencial_conta_corrente"))->SetAsFloat(g_homologacao.sequencial_conta_corrente);
    h->ParamByName(QStringLiteral("id_especie_cobranca"))->SetAsFloat(g_homologacao.Id_especie_cobranca);
    h->ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(g_homologacao.Sequencial_titulo_receber);
    h->ParamByName(QStringLiteral("usuario"))->SetAsString(usuario);
    h->ParamByName(QStringLiteral("data"))->SetAsDateTime(t);
    h->ExecSQL();
}

// Compares by position: entry i of both lists is named by entry i of CamposChaveHomologacao. If
// only the ninth part changed, say from 17 to 18, one divergence is written, labelled Carteira
// with old value 17 and new value 18.
void ComparaCamposHomologacao(const QStringList &antigo, const QStringList &novo)
{
    if (antigo.size() == novo.size()) {
        const QStringList &campos = CamposChaveHomologacao();
        // The second bound protects the label list when both keys have the same number of parts
        // but more than there are labels.
        for (int i = 0; i < antigo.size() && i < campos.size(); ++i)
            if (antigo.at(i) != novo.at(i))
                GravaDivergenciaHomologacao(campos.at(i), antigo.at(i), novo.at(i));
        return;
    }
    // With different counts the positions no longer correspond, so a single divergence replaces
    // the field comparison. It records the list sizes less one: 58 stored and 59 current parts
    // appear as 57 and 58.
    GravaDivergenciaHomologacao(kCampoQuantidade, QString::number(antigo.size() - 1), QString::number(novo.size() - 1));
    MessageBox(QStringLiteral("Houve Alteração na quantidade de registro que compõem a chave de homologação!"), kErro, MB_OK | MB_ICONERROR);
}

// Verifies first and compares second: the signature is recomputed over the stored key, not the
// current one, so a failure means that the stored row was changed, while a difference in the
// comparison means that the settings were.
void ComparaChaveHomologacao(const QString &chave)
{
    // Only the layout of version 1 is compared: a row of another version passes unread.
    if (g_homologacao.Versao_chave_boleto != QLatin1String("1"))
        return;
    // A stored key passes only with its mark, which only the storing in homologation writes: a
    // key put in by hand, or left in the old enciphered form with its mark cleared, is refused.
    const QString guardada = g_homologacao.Chave_boleto;
    const QString marca = g_homologacao.Assinatura_chave_boleto.trimmed();
    // With key and mark both empty there is nothing to verify, and the comparison below decides
    // alone. If either one is present, the mark has to match.
    if (!guardada.isEmpty() || !marca.isEmpty()) {
        const QString esperada = AssinaChaveHomologacao(g_homologacao.Id_especie_cobranca, g_homologacao.sequencial_conta_corrente,
                                                        g_homologacao.Versao_chave_boleto, guardada);
        // The mark is hexadecimal text, so upper and lower case are equal. The key itself is not
        // trimmed: one extra blank in it changes the signature.
        if (marca.isEmpty() || esperada.compare(marca, Qt::CaseInsensitive) != 0) {
            // Stops after this one entry, because comparing fields against a key that failed its
            // signature would only produce meaningless differences.
            GravaDivergenciaHomologacao(kCampoAssinatura, QString(), QString());
            return;
        }
    }
    ComparaCamposHomologacao(SeparaTexto(guardada, QStringLiteral("|")), SeparaTexto(chave, QStringLiteral("|")));
}

}  // namespace

// The labels stand in the order in which MontaChaveHomologacao appends its parts, 58 in both
// places, and a change there has to be matched here. Conta Correspondente occurs twice on purpose
// of position: as part 45 it labels the account's sequence number, as part 51 a value from the
// agency data.
const QStringList &CamposChaveHomologacao()
{
    static const QStringList campos = {
        QStringLiteral("Número Documento"), QStringLiteral("Impressão Vencimento"), QStringLiteral("Complemento Cedente"),
        QStringLiteral("Valor Mínimo Boleto"), QStringLiteral("Não Imprimir/Enviar Boleto no Faturamento"), QStringLiteral("Taxa Adicional"),
        QStringLiteral("Mora Diária"), QStringLiteral("Local Pagamento"), QStringLiteral("Carteira"), QStringLiteral("Carteira Boleto"),
        QStringLiteral("Espécie Boleto"), QStringLiteral("Nome Cedente"), QStringLiteral("Imprime Endereço Cedente"),
        QStringLiteral("Endereço Cedente"), QStringLiteral("Imprime Sacador Avalista"), QStringLiteral("Uso Banco"),
        QStringLiteral("Imprime Dígito Verificador"), QStringLiteral("Seguir Regra Padrão para o Nosso Número"), QStringLiteral("Aceite"),
        QStringLiteral("Código Cedente Formatado"), QStringLiteral("Código Cedente"), QStringLiteral("Dígito Cedente"),
        QStringLiteral("Código Empresa Banco"), QStringLiteral("Identificação Empresa"), QStringLiteral("Sequencial Conta Corrente Default"),
        QStringLiteral("Conta Corrente Default"), QStringLiteral("Dígito Conta Corrente Default"), QStringLiteral("Tipo Conta"),
        QStringLiteral("Multa"), QStringLiteral("Tipo Identificador Boleto"), QStringLiteral("Cobrança Registrada"),
        QStringLiteral("Tipo Cobrança"), QStringLiteral("CIP"), QStringLiteral("Responsabilidade Boleto"), QStringLiteral("Dias Protesto"),
        QStringLiteral("Convênio Pagamento"), QStringLiteral("Imprime Linha Digitável no Recibo do Pagador"),
        QStringLiteral("Operação DAYCOVAL"), QStringLiteral("Código Cedente DAYCOVAL"), QStringLiteral("Dígito Cedente DAYCOVAL"),
        QStringLiteral("Nome Beneficiário"), QStringLiteral("Imprime Comprovante Entrega"), QStringLiteral("Observação"),
        QStringLiteral("Posto Agência"), QStringLiteral("Conta Correspondente"), QStringLiteral("Banco Correspondente"),
        QStringLiteral("Agencia Default"), QStringLiteral("Dígito Agência Default"), QStringLiteral("Agência Correspondente"),
        QStringLiteral("Dígito Agência Correspondente"), QStringLiteral("Conta Correspondente"), QStringLiteral("Dígito Conta Correspondente"),
        QStringLiteral("Desconto Abatimento Boleto"), QStringLiteral("Início Faixa"), QStringLiteral("Fim Faixa"),
        QStringLiteral("Prefixo/Código Convenio"), QStringLiteral("Quantidade para Aviso"), QStringLiteral("Exibir Aviso de Término da Faixa"),
    };
    return campos;
}

// Builds the key from 58 parts: 41 columns of the title row, five single values, six agency
// values, the discount setting and five range columns. Order and count are part of the stored
// format: inserting a column changes the count, so keys stored earlier are reported as having a
// different number of fields until they are stored again. A separator inside a value has the same
// effect, since it splits that value in two.
QString MontaChaveHomologacao(TDataSet *t, TDataSet *pf, TDataSet *p, const QString &observacao, const QString &posto,
                              const QString &dadosAgencia)
{
    QStringList v;
    for (const char *c : {"NUMERO_DOCUMENTO_BOLETO", "IMPRESSAO_VENCIMENTO_FAT", "COMPLEMENTO_CEDENTE", "VALOR_MINIMO_BOLETO",
                          "NAO_EMITE_BOLETO_FATURAMENTO", "TAXA_ADICIONAL", "PERCENTUAL_MORA_DIARIA", "LOCAL_PAGAMENTO", "CARTEIRA",
                          "CARTEIRA_IMPRESSAO", "ESPECIE_BOLETO", "NOME_CEDENTE", "IMPRIME_ENDERECO_CEDENTE", "ENDERECO_CEDENTE",
                          "IMPRIME_SACADOR_AVALISTA", "USO_BANCO_COBRANCA", "IMPRIME_DIGITO_VERIFICADOR", "NOSSO_NUMERO_REGRA_PADRAO",
                          "ACEITE_COBRANCA", "CODIGO_CEDENTE_FORMATADO", "CODIGO_CEDENTE", "DIGITO_CEDENTE", "CODIGO_EMPRESA_BANCO",
                          "IDENTIFICACAO_EMPRESA_COBRANCA", "SEQ_CONTA_CORRENTE_DEFAULT", "CONTA_CORRENTE_DEFAULT",
                          "DIGITO_CONTA_CORRENTE_DEFAULT", "TIPO_CONTA", "MULTA", "TIPO_IDENTIFICADOR_BOLETO", "COBRANCA_REGISTRADA",
                          "TIPO_COBRANCA_CARTEIRA", "CIP", "BOLETO_RESPONSABILIDADE", "DIAS_PROTESTO", "CODIGO_CONVENIO_PAGAMENTO",
                          "LINHA_DIGITAVEL_RECIB_PAGADOR", "OPERACAO_DAYCOVAL", "CODIGO_CEDENTE_DAYCOVAL", "DIGITO_CEDENTE_DAYCOVAL",
                          "NOME_BENEFICIARIO"})
        v << texto(t, c);
    // The second dataset may be null or closed; texto then yields an empty part and the positions
    // hold.
    v << texto(pf, "IMPRIME_COMPROVANTE_ENTREGA") << observacao << posto << texto(t, "SEQ_CONTA_CORRESPONDENTE")
      << texto(t, "BANCO_CORRESPONDENTE");
    // Six values of the agency data, always six parts.
    QStringList agencia = dadosAgencia.split(QLatin1Char('|'));
    // Pads short agency data so the parts that follow keep their places: 123|4 becomes 123|4||||.
    // Data with more than six values is not cut, and would raise the total count.
    while (agencia.size() < 6)
        agencia << QString();
    v << agencia.join(QLatin1Char('|'));
    // Comes from the third dataset, which may also be null, and sits between the agency values and
    // the range columns, just as its label does.
    v << texto(p, "DESCONTO_ABATIMENTO_BOLETO");
    for (const char *c : {"NOSSO_NUMERO_INI", "NOSSO_NUMERO_FIM", "PREFIXO_BOLETO", "QUANTIDADE_RESTA_MSG", "FLAG_MENSAGEM"})
        v << texto(t, c);
    return v.join(QLatin1Char('|'));
}

// Signs the charge kind, account and version together with the key. For kind 3, account 120 and
// version 1, the signed text is 3|120|1, a line break, and then the key. The numbers are formatted
// without decimals or exponent; the default format keeps six digits, so 1234567 would become
// 1.23457e+06 and neighbouring accounts would look alike. Changing any of this invalidates the
// marks already stored.
QString AssinaChaveHomologacao(double especie, double conta, const QString &versao, const QString &chave)
{
    const QString segredo = sys::setting(kSegredo).toString();
    // Without a secret neither storing nor verifying can go on, so the slip run is stopped by an
    // exception instead of continuing with an unsigned key.
    if (segredo.isEmpty())
        throw Exception(QStringLiteral("Chave de homologação de boletos não configurada (%1).").arg(kSegredo));
    // Bound to the row's pair and version: a key of one account never passes for another.
    const QByteArray dados = (QStringLiteral("%1|%2|%3\n").arg(QString::number(especie, 'f', 0), QString::number(conta, 'f', 0),
                                                              versao.isEmpty() ? QStringLiteral("1") : versao)
                              + chave)
                                 .toUtf8();
    // HMAC with SHA-256, written as 64 lower-case hexadecimal characters.
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(dados, segredo.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Entry point of the check, working on the current row of the title dataset. It returns no
// verdict: findings are written as divergences, and the caller asks ExisteDivergenciaHomologacao
// afterwards. A missing secret or a failing statement comes out as an exception.
void ValidaHomologacaoBoleto(TDataSet *t, TDataSet *pf, TDataSet *p, const QString &observacao, const QString &posto,
                             const QString &dadosAgencia)
{
    if (!t || !t->Active() || t->IsEmpty()) {
        LimpaHomologacaoBoleto();
        return;
    }
    ApagaDivergenciasHomologacao();
    LimpaHomologacaoBoleto();
    // The destructor empties the shared record on every way out, early return and exception
    // included, so no later call sees this title's data. The check id is deliberately outside its
    // reach, because the count and the report still need it.
    struct Limpa {
        ~Limpa() { LimpaHomologacaoBoleto(); }
    } limpa;
    // The corresponding account wins over the default one: with 45 and 12 filled in, the
    // homologation row of account 45 applies; with the first one null, that of account 12.
    TField *correspondente = t->FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
    const double conta = !correspondente->IsNull() ? correspondente->AsFloat() : t->FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->AsFloat();
    const double especie = t->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsFloat();
    g_homologacao = LeHomologacaoBoleto(conta, especie);
    // A pair without a homologation row is not under control: nothing is stored or compared, and
    // the check ends without divergences.
    if (!g_homologacao.Existe)
        return;
    // The title is not a column of the homologation row, so it is added here, before anything that
    // writes a divergence or a history entry.
    g_homologacao.Sequencial_titulo_receber = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat();
    // An empty version or 0 counts as version 1. This has to happen before the key is built, as
    // the key layout, the signature and the comparison all depend on the version.
    if (g_homologacao.Versao_chave_boleto.isEmpty() || g_homologacao.Versao_chave_boleto == QLatin1String("0"))
        g_homologacao.Versao_chave_boleto = QStringLiteral("1");
    const QString chave = g_homologacao.Versao_chave_boleto == QLatin1String("1")
                              ? MontaChaveHomologacao(t, pf, p, observacao, posto, dadosAgencia)
                              : QString();
    const QString estado = g_homologacao.Homologado.toString();
    // While the state is empty or 0, each run overwrites the stored key with the current settings.
    // With any other state the stored key is left untouched and serves as the reference.
    if (estado.isEmpty() || estado == QLatin1String("0")) {
        const QString assinatura = chave.isEmpty() ? QString()
                                                   : AssinaChaveHomologacao(especie, conta, g_homologacao.Versao_chave_boleto, chave);
        GravaChaveHomologacao(chave, assinatura);
        MessageBox(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"), kAdvertencia, MB_OK | MB_ICONWARNING);
    } else {
        ComparaChaveHomologacao(chave);
    }
}

// Counts the divergences of this session's latest check, so it answers for the title validated
// last. Findings written by other sessions carry other ids and do not count.
bool ExisteDivergenciaHomologacao()
{
    auto q = NovaConsulta(QStringLiteral("select count(1) qtde from novra_fin.divergencia_homologacao_boleto where id_verificacao = :id_verificacao"));
    q->ParamByName(QStringLiteral("id_verificacao"))->SetAsFloat(g_verificacao);
    q->Open();
    return q->FieldByName(QStringLiteral("qtde"))->AsInteger() > 0;
}

// Gives the report the id under which the latest divergences were written, as the variable itself
// is private to this source.
double VerificacaoHomologacaoAtual() { return g_verificacao; }

// --- Divergence report ----------------------------------------------------------------------

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(QWidget *owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_Rel_DivergenciaHomologacao"));
    SetCaption(QStringLiteral("Divergências Homologação Boleto"));
    Q_DivergenciaHomologacaoBoleto = new TQuery(this);
    Q_DivergenciaHomologacaoBoleto->setObjectName(QStringLiteral("Q_DivergenciaHomologacaoBoleto"));
    Q_DivergenciaHomologacaoBoleto->SetDatabaseName(QStringLiteral("Data_Base"));
    // The filter on the check id also keeps the page header consistent: all divergences of one
    // check carry the same account, charge kind and title, so the header fields have the same
    // value on every row. The joins are inner, so a divergence whose title, account, agency or
    // bank is absent does not appear.
    Q_DivergenciaHomologacaoBoleto->SQL.SetText(QStringLiteral(
        "SELECT D.SEQUENCIAL_CONTA_CORRENTE, E.ID_ESPECIE_COBRANCA || ' - ' || E.DESCRICAO ESPECIE_COBRANCA_DESCRICAO, "
        "D.SEQUENCIAL_TITULO_RECEBER, '(' || LPAD(T.CODIGO_EMPRESA, 2, '0') || ')' || EM.RAZAO_SOCIAL RAZAO_SOCIAL, "
        "T.CODIGO_BANCO || ' - ' || B.NOME BANCO_DESCRICAO, A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA_DESCRICAO, "
        "C.NUMERO_CONTA || '-' || C.DIGITO || ' - ' || C.NOME CONTA_DESCRICAO, D.CAMPO_ALTERADO, D.VALOR_ANTIGO, D.VALOR_NOVO "
        "FROM NOVRA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO D "
        "JOIN NOVRA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = D.SEQUENCIAL_CONTA_CORRENTE "
        "JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER "
        "JOIN NOVRA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = D.ID_ESPECIE_COBRANCA "
        "JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
        "JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO "
        "WHERE D.ID_VERIFICACAO = :ID_VERIFICACAO "
        "ORDER BY D.CAMPO_ALTERADO"));

    TppReport *r = ppR_DivergenciaHomologacao = new TppReport(this);
    r->DataSet = Q_DivergenciaHomologacaoBoleto;
    r->ReportTitle = QStringLiteral("Divergências Homologação Boleto");
    // Sizes are in millimetres: letter paper, 8.5 by 11 inches, with margins of a quarter inch.
    // That leaves 203.2 across for the columns.
    r->Page.PaperWidth = 215.9;
    r->Page.PaperHeight = 279.4;
    r->Page.LeftMargin = r->Page.TopMargin = r->Page.RightMargin = r->Page.BottomMargin = 6.35;
    TppBand *header = r->Band(TBandType::rbPageHeader);
    header->Height = 46;
    ppLogoEmpresa = new TppImage(header);
    ppLogoEmpresa->Width = 40;
    ppLogoEmpresa->Height = 14;
    ppLogoEmpresa->Stretch = true;
    ppLogoEmpresa->KeepAspect = true;
    ppLbl_TituRelatorio = new TppLabel(header);
    ppLbl_TituRelatorio->Left = 90;
    ppLbl_TituRelatorio->Width = r->PrintableWidth() - 90;
    ppLbl_TituRelatorio->Alignment = TAlignment::taRightJustify;
    ppLbl_TituRelatorio->Font.setFamily(QStringLiteral("Arial"));
    ppLbl_TituRelatorio->Font.setPointSize(11);
    ppLbl_TituRelatorio->Font.setBold(true);
    // Pairs a caption with the column printed beside it. The column headings further down reuse
    // the type with a null column, since they have only a caption.
    struct Cabecalho {
        const char *rotulo;
        const char *campo;
    };
    static const Cabecalho cabecalhos[] = {{"Empresa:", "RAZAO_SOCIAL"},
                                           {"Banco:", "BANCO_DESCRICAO"},
                                           {"Agência:", "AGENCIA_DESCRICAO"},
                                           {"Conta Corrente:", "CONTA_DESCRICAO"},
                                           {"Espécie Cobrança:", "ESPECIE_COBRANCA_DESCRICAO"}};
    // The five lines stand at 16, 21, 26, 31 and 36, so the last one ends at 41, where the column
    // headings begin. A sixth line would need those headings and the band height moved down.
    double top = 16;
    for (const Cabecalho &c : cabecalhos) {
        // Captions contain accented letters and are decoded as UTF-8; column names are plain
        // ASCII, for which Latin-1 is enough.
        auto *l = new TppLabel(header, QString::fromUtf8(c.rotulo));
        l->Top = top;
        l->Width = 32;
        l->Font.setBold(true);
        auto *d = new TppDBText(header, QString::fromLatin1(c.campo));
        d->Left = 33;
        d->Top = top;
        d->Width = 160;
        top += 5;
    }
    static const Cabecalho colunas[] = {{"Campo Alterado", nullptr}, {"Valor Antigo", nullptr}, {"Valor Novo", nullptr}};
    // Shared by headings and detail fields so that they line up. The columns cover 0 to 60, 62 to
    // 130 and 132 to 202, with gaps of 2, and end just inside the printable width.
    const double lefts[] = {0, 62, 132}, widths[] = {60, 68, 70};
    for (int i = 0; i < 3; ++i) {
        auto *l = new TppLabel(header, QString::fromUtf8(colunas[i].rotulo));
        l->Left = lefts[i];
        l->Top = 41;
        l->Width = widths[i];
        l->Font.setBold(true);
    }
    TppBand *detail = r->Band(TBandType::rbDetail);
    detail->Height = 5;
    auto *campo = new TppDBText(detail, QStringLiteral("CAMPO_ALTERADO"));
    campo->Width = widths[0];
    // Old and new value can be long texts, such as the notes or an address, so they are memos that
    // stretch, unlike the field name.
    for (int i = 1; i < 3; ++i) {
        auto *m = new TppDBMemo(detail, i == 1 ? QStringLiteral("VALOR_ANTIGO") : QStringLiteral("VALOR_NOVO"));
        m->Left = lefts[i];
        m->Width = widths[i];
        m->Stretch = true;
    }
    TppBand *footer = r->Band(TBandType::rbPageFooter);
    footer->Height = 6;
    auto *firma = new TppLabel(footer, QStringLiteral("BRELVANA Software"));
    firma->Width = 45;
    auto *usuario = new TppLabel(footer, QStringLiteral("Usuário:"));
    usuario->Left = 50;
    usuario->Width = 15;
    ppabl_USUARIO = new TppLabel(footer);
    ppabl_USUARIO->Left = 66;
    ppabl_USUARIO->Width = 35;
    auto *emissao = new TppLabel(footer, QStringLiteral("Emissão:"));
    emissao->Left = 105;
    emissao->Width = 15;
    auto *quando = new TppSystemVariable(footer, TSysDataKind::sdDateTime);
    quando->Left = 121;
    quando->Width = 35;
    // In this format style nn stands for minutes, because mm is already the month.
    quando->DisplayFormat = QStringLiteral("dd/mm/yyyy h:nn");
    auto *pagina = new TppSystemVariable(footer, TSysDataKind::sdPageNumber);
    pagina->Left = 170;
    pagina->Width = 30;
    // Capturing this is sound because the report is created with this form as its owner and does
    // not outlive it.
    r->BeforePrint = [this](TCustomReport *s) { ppR_DivergenciaHomologacaoBeforePrint(s); };
}

void TF_Rel_DivergenciaHomologacao::ppR_DivergenciaHomologacaoBeforePrint(TCustomReport *)
{
    // The image is fetched once per form; later print runs reuse the picture already assigned. A
    // hidden logo is not fetched at all.
    if (m_logoCarregado || !ppLogoEmpresa->Visible)
        return;
    // Set before the attempt, so a failing fetch is not repeated on the next run.
    m_logoCarregado = true;
    try {
        // The result may be a null pointer, in which case the image simply stays empty.
        if (const std::unique_ptr<QImage> logo = LogotipoEmpresa())
            ppLogoEmpresa->Picture = *logo;
    } catch (const std::exception &) {
        // Without a logo the report still prints.
    }
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao()
{
    TQuery *q = Q_DivergenciaHomologacaoBoleto;
    // Closed first so that reopening reads the rows of the latest check, not those of an earlier
    // preview.
    q->Close();
    q->ParamByName(QStringLiteral("ID_VERIFICACAO"))->SetAsFloat(VerificacaoHomologacaoAtual());
    q->Open();
    // Closes the query on every way out, exceptions included. The preview is declared later and
    // therefore destroyed earlier, so the data stays open for as long as the preview exists.
    struct Fecha {
        TQuery *q;
        ~Fecha() { q->Close(); }
    } fecha{q};
    ppabl_USUARIO->Caption = UsuarioBanco();
    ppLbl_TituRelatorio->Caption = QStringLiteral("Divergências Homologação Boleto");
    ppR_DivergenciaHomologacao->DeviceType = QStringLiteral("Screen");
    // The pointer destroys the preview at the end of this call, instead of leaving it to pile up
    // under the form that owns it until that form goes.
    std::unique_ptr<TF_Preview> preview(CreateForm<TF_Preview>(this));
    preview->Execute(ppR_DivergenciaHomologacao);
}
