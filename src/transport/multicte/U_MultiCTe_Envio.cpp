// "Envia"/"Reenvia" of the multi-CT-e workspace: the load list handed to the TMS one authorised
// NF-e at a time, each as one load-integration request built from the database.
#include "transport/multicte/U_MultiCTe.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "transport/cargas/Cargas.h"

#include <vector>

using namespace multicte;
using namespace tms::cargas;

namespace {

QString texto(TDataSet *ds, const char *coluna) { return ds->FieldByName(QString::fromLatin1(coluna))->AsString(); }

// A number of the database as the service's decimal, exactly as stored (0 when empty).
soap::TXSDecimal *decimal(TDataSet *ds, const char *coluna)
{
    auto *d = new soap::TXSDecimal;
    d->SetAsDouble(ds->FieldByName(QString::fromLatin1(coluna))->AsFloat());
    return d;
}

// A new object per call, because each field that takes it receives a pointer of its own.
soap::TXSDecimal *zero() { return new soap::TXSDecimal(QStringLiteral("0")); }

// A builder's failure under its own heading.
template <class F>
auto gera(const QString &titulo, F &&monta)
{
    // Runs a builder and returns its result unchanged. An exception is thrown again with the
    // part's name in front, for example "Erro na geração do Remetente. (" followed by the original
    // message, so the log tells which part of the request failed.
    try {
        return monta();
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Erro na geração do ") + titulo + QStringLiteral(". (\r\n") + QString::fromUtf8(e.what()) + QStringLiteral(")"));
    }
}

// Filled by position at both places that build it. All the fields are QString, so reordering them
// or swapping two values still compiles and would send, say, the postcode as the district.
struct DadosEndereco {
    QString bairro, cep, inscricaoEstadual, logradouro, numero, cidade, ibge;
};

// Builds the address shared by recipient, sender and carrier, with the city as a nested object of
// its own.
Endereco2 *montaEndereco(const DadosEndereco &d)
{
    auto *e = new Endereco2;
    e->setBairro(d.bairro);
    e->setCEP(d.cep);
    e->setInscricaoEstadual(d.inscricaoEstadual);
    e->setLogradouro(d.logradouro);
    e->setNumero(d.numero);
    auto *cidade = new Localidade2;
    cidade->setDescricao(d.cidade);
    // toInt returns 0 for an empty or non-numeric code, so a missing city code is sent as 0 and
    // raises no error here.
    cidade->setIBGE(d.ibge.trimmed().toInt());
    e->setCidade(cidade);
    return e;
}

// Sender and carrier queries share these column names. The recipient's columns end in _DEST, which
// is why MontaDestinatario fills the structure itself.
DadosEndereco enderecoDe(TDataSet *ds)
{
    return DadosEndereco{texto(ds, "BAIRRO"), texto(ds, "CEP"), texto(ds, "INSCRICAO_ESTADUAL"), texto(ds, "ENDERECO"),
                         texto(ds, "NUMERO"), texto(ds, "CIDADE"), texto(ds, "CODIGO_MUNICIPIO_IBGE")};
}

// The first letter of a person's kind; an empty kind is refused, never guessed.
QChar tipoPessoa(TDataSet *ds, const char *coluna, const QString &quem)
{
    const QString tipo = texto(ds, coluna).trimmed();
    if (tipo.isEmpty())
        throw Exception(QStringLiteral("Tipo de pessoa (física ou jurídica) %1 não informado.").arg(quem));
    // Only the first letter counts, in upper case: both "f" and "Fisica" give F.
    return tipo.at(0).toUpper();
}

}  // namespace

void TF_MultiCTe::ValidaSituacaoNotas()
{
    exibirLog(QStringLiteral("Realizando validação da situação das NFe(s)."), corPasso());
    const int situacao = Q_NotasFiscais->FieldByName(QStringLiteral("SITUACAO"))->Index();
    const int descricao = Q_NotasFiscais->FieldByName(QStringLiteral("SITUACAO_NOTA"))->Index();
    for (int r = 0; r < Q_NotasFiscais->rowCount(); ++r) {
        const QString s = Q_NotasFiscais->rowValue(r, situacao).toString();
        if (s == QLatin1String("P") || s == QLatin1String("V") || s == QLatin1String("I") || s == QLatin1String("D"))
            throw Exception(QStringLiteral("Existe(m) Nota(s) com a situação \"") + Q_NotasFiscais->rowValue(r, descricao).toString()
                            + QStringLiteral("\". Para o envio do Multi CTe todas as notas deverão estar com a situação \"Autorizada\"."));
    }
    exibirLog(QStringLiteral("Validação da situação das NFe(s) concluída."), corSucesso());
}

// Builds the recipient from the current row of Q_NotasFiscais, so the caller has to place the
// dataset on the note first. The unique_ptr frees the half-built person if a later step throws.
std::unique_ptr<Pessoa2> TF_MultiCTe::MontaDestinatario()
{
    return gera(QStringLiteral("Destinatário"), [&] {
        TDataSet *n = Q_NotasFiscais;
        auto p = std::make_unique<Pessoa2>();
        p->setCPFCNPJ(texto(n, "CNPJ_CPF_DEST"));
        p->setCodigoAtividade(n->FieldByName(QStringLiteral("CODIGO_ATIVIDADE_DEST"))->AsInteger());
        p->setNumeroCartaoCIOT(texto(n, "NUMERO_CARTAO_CIOT_DEST"));
        p->setRGIE(texto(n, "INSCRICAO_ESTADUAL_DEST"));
        p->setRazaoSocial(texto(n, "NOME_DEST"));
        p->setEndereco(montaEndereco(DadosEndereco{texto(n, "BAIRRO_DEST"), texto(n, "CEP_DEST"), texto(n, "INSCRICAO_ESTADUAL_DEST"),
                                                   texto(n, "LOGRADOURO_DEST"), texto(n, "NUMERO_DEST"), texto(n, "MUNICIPIO_DEST"),
                                                   texto(n, "CODIGO_MUNICIPIO_DEST")}));
        const QChar tipo = tipoPessoa(n, "TIPO_DEST", QStringLiteral("do destinatário"));
        // F is an individual and everything else a company. A letter other than F or J also marks
        // a foreign customer: J gives company and not foreign, while E gives company and foreign.
        p->setTipoPessoa(tipo == QLatin1Char('F') ? TipoPessoa::Fisica : TipoPessoa::Juridica);
        p->setClienteExterior(tipo != QLatin1Char('F') && tipo != QLatin1Char('J'));
        return p;
    });
}

// Builds the sender from the load's company. Q_Remetente is not opened here: it must already be
// open with a row, otherwise the note is refused.
std::unique_ptr<Pessoa2> TF_MultiCTe::MontaRemetente()
{
    return gera(QStringLiteral("Remetente"), [&] {
        TDataSet *e = Q_Remetente;
        if (!e->Active() || e->IsEmpty())
            throw Exception(QStringLiteral("Empresa do romaneio não localizada."));
        auto p = std::make_unique<Pessoa2>();
        p->setAtualizarEnderecoPessoa(true);
        p->setCPFCNPJ(texto(e, "CNPJ_CPF"));
        p->setCodigoAtividade(e->FieldByName(QStringLiteral("CODIGO_ATIVIDADE"))->AsInteger());
        p->setNumeroCartaoCIOT(texto(e, "NUMERO_CARTAO_CIOT"));
        p->setRGIE(texto(e, "INSCRICAO_ESTADUAL"));
        p->setRazaoSocial(texto(e, "RAZAO_SOCIAL"));
        p->setNomeFantasia(texto(e, "NOME_FANTASIA"));
        p->setEndereco(montaEndereco(enderecoDe(e)));
        // Here J is the tested letter and everything else becomes an individual, the reverse of
        // the recipient's rule.
        p->setTipoPessoa(tipoPessoa(e, "TIPO_PESSOA", QStringLiteral("da empresa")) == QLatin1Char('J') ? TipoPessoa::Juridica : TipoPessoa::Fisica);
        return p;
    });
}

// Builds the issuing carrier. Like the sender it needs its query already open, and an unknown
// carrier stops the note instead of leaving the field out.
std::unique_ptr<Empresa3> TF_MultiCTe::MontaTransportadora()
{
    return gera(QStringLiteral("Transportadora"), [&] {
        TDataSet *t = Q_Transportadora;
        if (!t->Active() || t->IsEmpty())
            throw Exception(QStringLiteral("Transportadora não informada ou não localizada."));
        auto e = std::make_unique<Empresa3>();
        e->setCNPJ(texto(t, "CNPJ_CPF"));
        e->setEndereco(montaEndereco(enderecoDe(t)));
        e->setLiberacaoParaPagamentoAutomatico(t->FieldByName(QStringLiteral("LIBERACAO_PAGAMENTO"))->AsInteger() == 1);
        e->setNomeFantasia(texto(t, "NOME_FANTASIA"));
        e->setRNTRC(texto(t, "RNTRC"));
        e->setRazaoSocial(texto(t, "RAZAO_SOCIAL"));
        return e;
    });
}

// Builds one vehicle, tractor or trailer, from the current row of Q_Veiculo; enviaNota calls it
// once for each row. The vehicle gets a model object of its own, which enviaNota may change later.
std::unique_ptr<Veiculo4> TF_MultiCTe::MontaVeiculo()
{
    return gera(QStringLiteral("Veiculo"), [&] {
        TDataSet *v = Q_Veiculo;
        auto r = std::make_unique<Veiculo4>();
        r->setAtivo(true);
        r->setTipoVeiculo(v->FieldByName(QStringLiteral("TIPO_VEICULO"))->AsInteger() == 0 ? TipoVeiculo::Tracao : TipoVeiculo::Reboque);
        // The stored numbers are cast straight to the service's enumerations, so the database
        // codes and the enumerators must keep the same values. The same holds for the body type
        // below.
        r->setTipoRodado(static_cast<TipoRodado>(v->FieldByName(QStringLiteral("TIPO_RODADO"))->AsInteger()));
        r->setTipoCarroceria(static_cast<TipoCarroceria>(v->FieldByName(QStringLiteral("TIPO_CARROCERIA"))->AsInteger()));
        // Ownership is taken from the load and not from the vehicle's row, so all vehicles of one
        // load get the same value.
        r->setTipoPropriedadeVeiculo(Q_Romaneio->FieldByName(QStringLiteral("TIPO_TRANSPORTE"))->AsInteger() == 0 ? TipoPropriedadeVeiculo::Proprio
                                                                                                                  : TipoPropriedadeVeiculo::Terceiros);
        r->setPlaca(texto(v, "PLACA"));
        r->setRenavam(texto(v, "RENAVAM"));
        r->setRNTC(texto(v, "RNTRC"));
        r->setCapacidadeKG(v->FieldByName(QStringLiteral("CAPACIDADE_CARGA"))->AsInteger());
        r->setUF(texto(v, "UF_PLACA"));
        auto *modelo = new ModeloVeicular2;
        modelo->setCodigoIntegracao(texto(v, "CODIGO_MODELO_VEICULAR"));
        modelo->setDescricao(texto(v, "DESCRICAO_MODELO_VEICULAR"));
        modelo->setTipoModeloVeicular(v->FieldByName(QStringLiteral("TIPO_MODELO_VEICULAR_CARGA"))->AsInteger() == 4 ? TipoModeloVeicularCarga::Tracao
                                                                                                                      : TipoModeloVeicularCarga::Reboque);
        r->setModeloVeicular(modelo);
        return r;
    });
}

// Sends the current note as one AdicionarCarga request and stores the protocols that come back.
// The caller places Q_NotasFiscais on the note beforehand. With fechaCarga the TMS is told to
// close the load, and the load's own protocol is stored too.
void TF_MultiCTe::enviaNota(bool reenvio, bool fechaCarga)
{
    TDataSet *n = Q_NotasFiscais;
    const QString numero = texto(n, "NUMERO_DOCUMENTO");
    const QVariant pedido = n->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    exibirLog(QStringLiteral("Preparando o ") + (reenvio ? QStringLiteral("reenvio") : QStringLiteral("envio")) + QStringLiteral(" da NFe: ") + numero,
              corPasso());

    CargaIntegracao2 carga;
    // The builders return owning pointers, and each is released into the request only once it is
    // complete.
    carga.setDestinatario(MontaDestinatario().release());
    auto *filial = new Filial4;
    filial->setCodigoIntegracao(Q_DadosAPI->FieldByName(QStringLiteral("CODIGO_FILIAL_INTEG_MULTI_CTE"))->AsString());
    carga.setFilial(filial);
    // A note without a driver's name sends no driver list at all, rather than a driver with empty
    // fields.
    if (!texto(n, "NOME_MOTORISTA").isEmpty()) {
        auto *motorista = new Motorista6;
        motorista->setCPF(texto(n, "CPF_MOTORISTA"));
        carga.setMotoristas({motorista});
    }
    // Converted to an integer first because QString::number on a double keeps six digits: 1234567
    // would become "1.23457e+06". The order number below is treated the same way.
    carga.setNumeroCarga(QString::number(qint64(n->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat())));
    carga.setNumeroPedidoEmbarcador(QString::number(qint64(pedido.toDouble())));
    carga.setPesoBruto(decimal(n, "PESO_BRUTO"));
    carga.setPesoLiquido(decimal(n, "PESO_LIQUIDO"));
    carga.setTipoPagamento(TipoPagamento::Pago);
    carga.setTipoTomador(TipoTomador::Remetente);
    carga.setRemetente(MontaRemetente().release());
    carga.setOrdemEntrega(n->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->AsInteger());
    carga.setDistancia(decimal(n, "TOTAL_KM"));

    // The items query depends on the note, so it is closed and opened again with the new parameter
    // for each note.
    Q_ItensNotaFiscal->Close();
    Q_ItensNotaFiscal->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetValue(n->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    Q_ItensNotaFiscal->Open();
    // The products stay in owning pointers while the rows are read, so an exception halfway frees
    // them. They are released into the plain list only after the loop.
    std::vector<std::unique_ptr<Produto3>> produtos;
    for (Q_ItensNotaFiscal->First(); !Q_ItensNotaFiscal->Eof(); Q_ItensNotaFiscal->Next()) {
        TDataSet *i = Q_ItensNotaFiscal;
        Produto3 *p = produtos.emplace_back(std::make_unique<Produto3>()).get();
        p->setCodigoProduto(texto(i, "CODIGO_PRODUTO"));
        p->setDescricaoProduto(texto(i, "DESCRICAO"));
        p->setCodigoGrupoProduto(texto(i, "CODIGO_GRUPO"));
        p->setDescricaoGrupoProduto(texto(i, "DESCRICAO_GRUPO"));
        p->setAltura(zero());
        p->setLargura(zero());
        p->setMetroCubito(zero());
        p->setPesoLiquidoUnitario(decimal(i, "PESO_LIQUIDO"));
        p->setPesoUnitario(decimal(i, "PESO_BRUTO"));
        p->setQuantidade(decimal(i, "QUANTIDADE"));
        p->setUnidadeMedida(texto(i, "UNIDADE_MEDIDA"));
        p->setValorUnitario(decimal(i, "VALOR_UNITARIO"));
        p->setProdutoLotes({});
    }
    QList<Produto3 *> lista;
    for (auto &p : produtos)
        lista << p.release();
    carga.setProdutos(lista);
    auto *operacao = new TipoOperacao2;
    operacao->setCodigoIntegracao(texto(Q_Romaneio, "TIPO_OPERACAO"));
    operacao->setDescricao(texto(Q_Romaneio, "DESCRICAO_TIPO_OPERACAO"));
    carga.setTipoOperacao(operacao);
    if (!Q_ItensNotaFiscal->IsEmpty()) {
        // The loop above ended past the last row, so the cursor is put back on it. The cargo type
        // of the whole request is that of the last item; a note without items sends none.
        Q_ItensNotaFiscal->Last();
        auto *tipoCarga = new TipoCargaEmbarcador2;
        tipoCarga->setCodigoIntegracao(texto(Q_ItensNotaFiscal, "CODIGO_TIPO_CARGA"));
        tipoCarga->setDescricao(texto(Q_ItensNotaFiscal, "DESCRICAO_TIPO_CARGA"));
        carga.setTipoCargaEmbarcador(tipoCarga);
    }
    carga.setTransportadoraEmitente(MontaTransportadora().release());

    // The tractor with its trailers; the tractor carries the model of its last trailer. Trailers
    // without a tractor have no vehicle to go on and are not sent.
    Q_Veiculo->Close();
    Q_Veiculo->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(FSequencialRomaneio);
    Q_Veiculo->Open();
    std::unique_ptr<Veiculo4> tracao;
    std::vector<std::unique_ptr<Veiculo4>> reboques;
    for (Q_Veiculo->First(); !Q_Veiculo->Eof(); Q_Veiculo->Next()) {
        // The row with ORDEM 1 is the tractor and any other is a trailer.
        if (Q_Veiculo->FieldByName(QStringLiteral("ORDEM"))->AsInteger() == 1) {
            tracao = MontaVeiculo();
            continue;
        }
        reboques.push_back(MontaVeiculo());
        // A trailer passes its model on only if the tractor has already been read, so the query
        // must return ORDEM 1 first. With trailers A and then B, the tractor ends with the code
        // and description of B.
        if (tracao) {
            ModeloVeicular2 *m = tracao->ModeloVeicular();
            m->setCodigoIntegracao(texto(Q_Veiculo, "CODIGO_MODELO_VEICULAR"));
            m->setDescricao(texto(Q_Veiculo, "DESCRICAO_MODELO_VEICULAR"));
            m->setTipoModeloVeicular(TipoModeloVeicularCarga::Reboque);
        }
    }
    if (tracao) {
        QList<Veiculo4 *> lista;
        for (auto &r : reboques)
            lista << r.release();
        tracao->setReboques(lista);
        // The request needs a model object separate from the tractor's, and only the code is
        // copied into it. This must happen before tracao.release() below, which leaves the pointer
        // empty.
        auto *modelo = new ModeloVeicular2;
        modelo->setCodigoIntegracao(tracao->ModeloVeicular()->CodigoIntegracao());
        carga.setVeiculo(tracao.release());
        carga.setModeloVeicular(modelo);
    }
    carga.setFecharCargaAutomaticamente(fechaCarga);

    // Only the address of the request is passed; carga is a local object that lives until this
    // method ends.
    const auto r = ChamaServico(tsCargas, &GetICargas, [&](ICargas &s) { return s.AdicionarCarga(&carga); });
    if (!r)
        throw Exception(QStringLiteral("O serviço de cargas não respondeu."));
    const Protocolos4 *protocolos = r->Objeto();
    const QString chave = texto(n, "ID_NOTA_FISCAL");
    const QString base = QStringLiteral("Adicionar Cargar: Romaneio(") + TextoRomaneio() + QStringLiteral(") Nota Fiscal (") + numero + QStringLiteral(") ");
    // Empty when the answer has no protocols, so that the log text can be built before their
    // absence is reported.
    const QString protocoloPedido = protocolos ? QString::number(protocolos->protocoloIntegracaoPedido()) : QString();
    ConfereRetorno(OperacaoTMS::AdicionarCarga, chave, base + QStringLiteral("Protocolo Integracao (") + protocoloPedido + QStringLiteral(")"),
                   base + QStringLiteral(")"), LeRetorno(*r));
    // Tested after ConfereRetorno, so the service's own answer is judged and logged first.
    if (!protocolos)
        throw Exception(QStringLiteral("A resposta do TMS não trouxe os protocolos da carga e do pedido."));
    exibirLog(QStringLiteral("NFe: ") + numero + QStringLiteral(" adicionada a carga com sucesso!"), corSucesso());
    exibirLog(QStringLiteral(" "), corPasso());

    // The order's row, and with the note that closes the load the load's protocol, together.
    gravaEmTransacao(
        [&] {
            // Finds the order's row by its number, so sending an order again updates its row
            // instead of adding a second one.
            abreItemMultiCTe(pedido);
            if (Q_ItemMultiCTe->IsEmpty())
                Q_ItemMultiCTe->Append();
            else
                Q_ItemMultiCTe->Edit();
            Q_ItemMultiCTe->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
            Q_ItemMultiCTe->FieldByName(QStringLiteral("INTEGRADO"))->SetAsInteger(0);
            // BuscaCTesCarga later uses this order protocol to find the row a CT-e belongs to.
            Q_ItemMultiCTe->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->SetAsInteger(protocolos->protocoloIntegracaoPedido());
            Q_ItemMultiCTe->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO_CARGA"))->SetAsInteger(protocolos->protocoloIntegracaoCarga());
            Q_ItemMultiCTe->Post();
            // Leaves the lambda only; the transaction around it still completes with the order's
            // row.
            if (!fechaCarga)
                return;
            editaRomaneioVivo();
            // This is the protocol that the document searches and the cancellation read back as
            // the load's PROTOCOLO_INTEGRACAO. Until the closing note is stored, the load's row
            // does not receive it from here.
            Q_RomaneioMultiCTe->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->SetAsInteger(protocolos->protocoloIntegracaoCarga());
            Q_RomaneioMultiCTe->Post();
        },
        {Q_ItemMultiCTe, Q_RomaneioMultiCTe});
}

void TF_MultiCTe::btnEnviarNFeClick(QObject *)
{
    // The button's caption decides between sending and resending, so its text is part of the
    // logic: whoever sets it must use exactly "Reenvia" for a resend.
    const bool reenvio = btnEnviarNFe->Caption() == QLatin1String("Reenvia");
    ExecutaComando([&] {
        reLog->Clear();
        const TWaitCursor espera;
        try {
            ValidaConfiguracaoAPI();
            exibirLog(QStringLiteral("Iniciando o Envio da Carga."), corPasso());
            // Checked before the loop, so that a blocked note cannot leave the load partly sent.
            ValidaSituacaoNotas();
            // The notes this command sends: the authorised ones not yet added (every one on a
            // resend). A counter starts at the notes not integrated and goes down by each
            // authorised note, sent or not; the note sent while it stands at 1 closes the load.
            Q_NotasFiscais->First();
            // The total is repeated on the rows, so the first one is enough. With a total of 3 and
            // three authorised notes not yet added, the counter reads 3, 2 and 1 and the third
            // note closes the load.
            int contador = Q_NotasFiscais->IsEmpty() ? 0 : Q_NotasFiscais->FieldByName(QStringLiteral("TOTAL_NAO_INTEGRADO"))->AsInteger();
            const int situacao = Q_NotasFiscais->FieldByName(QStringLiteral("SITUACAO"))->Index();
            const int integrado = Q_NotasFiscais->FieldByName(QStringLiteral("INTEGRADO"))->Index();
            const int linhas = Q_NotasFiscais->rowCount();
            for (int r = 0; r < linhas; ++r) {
                const QString s = Q_NotasFiscais->rowValue(r, situacao).toString();
                if (s != QLatin1String("A") && s != QLatin1String("T"))
                    continue;
                if (reenvio || Q_NotasFiscais->rowValue(r, integrado).toInt() == 0) {
                    // Record numbers start at 1 and rows at 0. The move makes this note the
                    // current row, from which enviaNota and MontaDestinatario read.
                    Q_NotasFiscais->SetRecNo(r + 1);
                    enviaNota(reenvio, contador == 1);
                }
                --contador;
            }
        } catch (const std::exception &e) {
            exibirLog(QStringLiteral(" "), corPasso());
            // Each note is stored in its own transaction, so those sent before the failure keep
            // their protocols. The loop stops at the failing note.
            throw Exception(QStringLiteral("Erro no ") + (reenvio ? QStringLiteral("reenvio") : QStringLiteral("envio")) + QStringLiteral(" da Carga. (")
                            + QStringLiteral("\r\n") + QString::fromUtf8(e.what()) + QStringLiteral(")"));
        }
    });
}
